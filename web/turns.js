// The start-up's turns: the page's start and the view both work in steps of a few milliseconds each.

// Lets the browser run what waits (input, painting, other tasks) before going on: a task of more than 50 ms delays a
// player's first input, and a phone's processor is some times slower than a desktop's.
export function nextTurn() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  return new Promise((resolve) => setTimeout(resolve, 0));
}

// The longest a step of the start-up keeps the browser busy, in milliseconds: a phone some four times slower than
// this machine then still answers within 50.
export const turn = 8;
