// @ts-check
// Which view the page opens in, and the one it hands over to. The terminal
// view needs xterm.js, the biggest file of the site, and on a slow line
// waiting for it delays the first question; so where the terminal is the
// default (a mouse, no screen reader), the text view asks first and the
// terminal takes over once it is ready. An address that names a view gets
// that view from the start; screen reader mode always reads the text view.

/**
 * @param {{asked: string | null, touch: boolean, reader: boolean}} page
 *   asked: the ?view= of the address
 * @returns {{first: 'text'|'terminal', then: 'text'|'terminal'}}
 */
export function openingViews({ asked, touch, reader }) {
  if (reader || asked === 'text') return { first: 'text', then: 'text' };
  if (asked === 'terminal') return { first: 'terminal', then: 'terminal' };
  if (touch) return { first: 'text', then: 'text' };
  return { first: 'text', then: 'terminal' };
}
