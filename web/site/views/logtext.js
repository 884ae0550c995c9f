// @ts-check
// The pieces of the text view's log's page text: a picture's block fitted to
// its widest line, text with its drawing rules hidden from screen readers,
// and the text a screen reader gets from an element.

import { drawingParts } from '../common/reader.js';

/** Columns of the widest line of a picture's text. */
function widestLine(/** @type {string} */ text) {
  let w = 0;
  for (const l of text.split('\n')) w = Math.max(w, [...l.replace(/\t/g, '        ')].length);
  return w;
}

/** Columns of blank that every line of a picture's text starts with. */
function indentOf(/** @type {string} */ text) {
  let n = Infinity;
  for (const l of text.split('\n')) if (l.trim() !== '') n = Math.min(n, l.search(/[^ ]/));
  return Number.isFinite(n) ? n : 0;
}

/**
 * A picture's text sets how far its font shrinks (its widest line fits the
 * width) and its indent, which a narrow window discounts to centre it.
 */
export function fitPicture(/** @type {HTMLElement} */ pre) {
  const text = (pre.textContent ?? '').replace(/\n$/, '');
  pre.style.setProperty('--cols', String(Math.max(1, widestLine(text))));
  pre.style.setProperty('--indent', String(indentOf(text)));
}

export function span(/** @type {string} */ text, /** @type {string} */ cls) {
  const s = document.createElement('span');
  if (cls) s.className = cls;
  s.textContent = text;
  return s;
}

/** Text with its drawing rules hidden from screen readers. */
export function textSpans(/** @type {HTMLElement} */ into, /** @type {string} */ text, /** @type {string} */ cls) {
  for (const part of drawingParts(text)) {
    if (!part.rule) {
      into.appendChild(span(part.text, cls));
      continue;
    }
    const rule = span(part.text, cls ? `${cls} rule` : 'rule');
    rule.setAttribute('aria-hidden', 'true');
    into.appendChild(rule);
  }
}

/**
 * The text a screen reader gets from an element: hidden parts skipped, the
 * words of the screen-reader-only parts kept, and any element `skip` says
 * left out.
 * @param {Node} node
 * @param {(el: Element) => boolean} [skip]
 * @returns {string}
 */
export function accessibleText(node, skip) {
  if (node.nodeType === Node.TEXT_NODE) return node.textContent ?? '';
  if (!(node instanceof Element)) return '';
  if (node.getAttribute('aria-hidden') === 'true' || skip?.(node)) return '';
  let s = '';
  for (const c of node.childNodes) s += accessibleText(c, skip);
  if (node.classList.contains('sr-only')) s = `${s}\n`;
  return s;
}
