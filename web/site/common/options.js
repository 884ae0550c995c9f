// @ts-check
// What the page's address asks for (the test hooks ?dice=, ?view= and
// ?reader=1) and which view it starts in.

import { parseDice } from './dice.js';

/**
 * @param {string} search the address's query, with its '?'
 * @param {boolean} touch the device has a touch screen
 * @returns {{dice: number[], diceError: string | null, reader: boolean, view: 'text'|'terminal'}}
 *   dice: the ?dice= values ([] when none, or when they break the rule: diceError says how);
 *   view: ?view=, else the text view on a touch screen and in screen reader mode, else the terminal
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
  return { dice, diceError, reader, view };
}
