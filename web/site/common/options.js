// @ts-check
// What the page's address asks for (the test hooks ?dice=, ?view=, ?reader=1
// and ?stall=) and which view it starts in. The terminal view needs xterm.js,
// the biggest file of the site, and on a slow line waiting for it delays the
// first question; so where the terminal is the page's own choice (a mouse),
// the text view asks first and the terminal takes over once it is ready.

import { parseDice } from './dice.js';

/**
 * @param {string} search the address's query, with its '?'
 * @param {boolean} touch the device has a touch screen
 * @returns {{
 *   dice: number[], diceError: string | null, reader: boolean,
 *   view: 'text'|'terminal', first: 'text'|'terminal', stallMs: number | null,
 * }}
 *   dice: the ?dice= values ([] when none, or when they break the rule: diceError says how);
 *   view: ?view=, else the text view on a touch screen and in screen reader mode, else the terminal;
 *   first: the view the first question is shown in (the text view, where it hands over to the terminal);
 *   stallMs: ?stall=, how many milliseconds a download may bring nothing before the load gives up
 *   (null: the page's own bound)
 */
export function pageOptions(search, touch) {
  const params = new URLSearchParams(search);
  /** @type {number[]} */
  let dice = [];
  let diceError = null;
  if (params.has('dice')) {
    try {
      dice = parseDice(params.get('dice') ?? '');
    } catch (e) {
      diceError = e instanceof Error ? e.message : String(e);
    }
  }
  const reader = params.get('reader') === '1';
  const asked = params.get('view');
  const view = asked === 'terminal' ? 'terminal' : asked === 'text' || touch || reader ? 'text' : 'terminal';
  const first = view === 'terminal' && asked !== 'terminal' ? 'text' : view;
  const stall = Number(params.get('stall'));
  const stallMs = params.has('stall') && Number.isInteger(stall) && stall > 0 ? stall : null;
  return { dice, diceError, reader, view, first, stallMs };
}
