// @ts-check
// The one rule for a list of dice, shared by the page's ?dice= and the Node
// runner's --dice (the native game's test fixture follows the same rule): whole
// numbers from 0 to 2147483647 (the game's RAND_MAX) in decimal digits, with
// commas and/or spaces, tabs or line breaks between them. A list with none
// gives none.

export const DIE_MAX = 2147483647;

const separators = /[ \t\n\r\v\f,]+/;

/**
 * The dice of a list, in order.
 * @param {string} text
 * @returns {number[]}
 * @throws {Error} naming the first value that breaks the rule
 */
export function parseDice(text) {
  return String(text)
    .split(separators)
    .filter((s) => s !== '')
    .map((s) => {
      const range = `each die is a whole number from 0 to ${DIE_MAX}`;
      if (/^-?[0-9]+$/.test(s)) {
        const v = Number(s);
        if (v >= 0 && v <= DIE_MAX && !s.startsWith('-')) return v;
        throw new Error(`dice value out of range: ${JSON.stringify(s)} (${range})`);
      }
      throw new Error(`not a dice value: ${JSON.stringify(s)} (${range}; commas or spaces between them)`);
    });
}
