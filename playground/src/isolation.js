// The service worker keeps the page for offline use and serves it with the
// headers that make it cross-origin isolated (shared memory, so that a
// running program can wait for a key). A page that it did not serve (the
// first visit, a reload that bypasses it) is loaded once more, through it.
// None of this holds up the page for long: without it the page still
// translates and runs, with input typed ahead.
const ISOLATION_RELOAD = 'basic-playground-isolation-reload';
const within = (promise, ms) => Promise.race([promise, new Promise((resolve) => setTimeout(resolve, ms))]);

export async function startServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const registered = navigator.serviceWorker.register('service_worker.js').catch(() => null);
  if (crossOriginIsolated) {
    sessionStorage.removeItem(ISOLATION_RELOAD);
    return;
  }
  if (!(await within(registered, 5000))) return; // not served over http(s), or no answer
  const registration = await within(navigator.serviceWorker.ready, 10000);
  if (!registration?.active || sessionStorage.getItem(ISOLATION_RELOAD)) return;
  if (!navigator.serviceWorker.controller) {
    const controlled = new Promise((resolve) =>
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }),
    );
    registration.active.postMessage('claim');
    await within(controlled, 3000);
    if (!navigator.serviceWorker.controller) return;
  }
  sessionStorage.setItem(ISOLATION_RELOAD, '1');
  location.reload();
  await new Promise(() => {});
}
