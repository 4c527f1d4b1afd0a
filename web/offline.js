// Installs the service worker that keeps the site for use without a network (sw.js), once the window is shown.
export function workOffline() {
  if (!('serviceWorker' in navigator)) return;
  // The worker's own file is always asked of the server, so a new deploy is found at the next visit.
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {
    // No worker (a private window, storage turned off): the page plays as before, with the network.
  });
}
