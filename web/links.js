// Links to a problem: the address's fragment (#数字=1, #記号=5, #ことわざ=93, #ことば=…&問題=12) sets its problem with
// the player's own clicks and typing, when the page opens and whenever the fragment changes. Which clicks and
// which boxes is the core's; the page only passes the fragment on.
export function followLinks(view) {
  const follow = (opened) => {
    const outcome = view.game.followLink(location.hash);
    view.sync();
    // A step the window as it stands does not allow (its mode's buttons hidden during another mode's problem): the
    // link opens in a fresh window instead, as a player would close the game and start it again.
    if (outcome === 'stopped' && !opened) location.reload();
  };
  follow(true);
  window.addEventListener('hashchange', () => follow(false));
}
