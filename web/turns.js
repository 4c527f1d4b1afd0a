// The start-up's turns: the page's start and the view both work in steps of a few milliseconds each.

// Lets the browser run what waits (input, painting, other tasks) before going on: a task of more than 50 ms delays a
// player's first input, and a phone's processor is some times slower than a desktop's. Where the browser has no
// scheduler.yield, a message to itself comes back at once, where a timer set from within a timer's turn is held back
// by 4 ms each time; the build's first frame, made under node, takes turns by timers.
export function nextTurn() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  if (typeof window === 'undefined') return new Promise((resolve) => setTimeout(resolve, 0));
  if (messages === undefined) {
    messages = new MessageChannel();
    messages.port1.onmessage = () => waiting.shift()();
  }
  return new Promise((resolve) => {
    waiting.push(resolve);
    messages.port2.postMessage(null);
  });
}
let messages;
const waiting = [];

// The longest a step of the start-up keeps the browser busy, in milliseconds: short enough that on a phone some four
// times slower than this machine, and sharing its processor with other work, a step still ends well within 50.
const turn = 2;

// For a loop of many small steps: a function to await before each, which ends the turn once it has lasted `turn`
// milliseconds since `since` (by default now; -Infinity ends it at the first step).
export function takeTurns(since = performance.now()) {
  return async () => {
    if (performance.now() - since > turn) {
      await nextTurn();
      since = performance.now();
    }
  };
}
