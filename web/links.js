// Links to a problem: the address's fragment (#数字=1, #記号=5, #ことわざ=93, #ことば=…&問題=12) sets its problem with
// the player's own clicks and typing, when the page opens and whenever the fragment changes. Which clicks and
// which boxes is the core's; the page only passes the fragment on, once the faces a typed word may need are declared
// (`ready`), so that the word is measured and drawn in them.
// Answers once the address's own link is followed.
export function followLinks(view, ready) {
  const follow = async (opened) => {
    if (location.hash === '') return;
    await ready();
    const outcome = view.game.followLink(location.hash);
    view.sync();
    // A step the window as it stands does not allow (its mode's buttons hidden during another mode's problem): the
    // link opens in a fresh window instead, as a player would close the game and start it again.
    if (outcome === 'stopped' && !opened) location.reload();
  };
  window.addEventListener('hashchange', () => void follow(false));
  return follow(true);
}
