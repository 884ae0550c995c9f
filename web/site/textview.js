// @ts-check
// The text view: the game's output as page text that wraps at the window's
// width, pictures as blocks that never wrap and shrink to fit it, and an
// ordinary text field with buttons for the keys the question offers. Its DOM
// is also what a screen reader hears: each picture is hidden behind one line
// naming it, the status banner behind its words, rules of drawing characters
// are skipped.

import { createAnsi } from './ansi.js';
import { apply, editOfKey, lineOf, textOf } from './lineedit.js';
import { promptKeys } from './keys.js';
import { bannerWords, pictureLine } from './reader.js';
import { createSplitter } from './segments.js';

/**
 * @typedef {import('./runs.js').Mark} Mark
 * @typedef {{
 *   onLine: (text: string) => void,
 *   onEnd: (letters: string) => void,
 *   onInterrupt: () => void,
 *   onKeyWhenOver: (key: string) => boolean,
 * }} Handlers
 *   onLine: a line typed (with its '\n') or a key button tapped;
 *   onEnd: Ctrl-D, with the letters typed so far ('' on an empty line).
 */

const DRAWING = /([-=*~^_#|+])\1{3,}|(?:\*\^){3,}\*?/g;

/** Columns of the widest line of a picture's text. */
function widestLine(/** @type {string} */ text) {
  let w = 0;
  for (const l of text.split('\n')) w = Math.max(w, [...l.replace(/\t/g, '        ')].length);
  return w;
}

/**
 * @param {{log: HTMLElement, input: HTMLInputElement, keys: HTMLElement}} els
 * @param {Handlers} on
 */
export function createTextView(els, on) {
  const { log, input, keys } = els;
  let ansi = createAnsi();
  let split = createSplitter();
  /** @type {HTMLElement} */
  let turn = newTurn();
  let asked = ''; // the bytes printed since the last typed entry
  /** @type {HTMLElement | null} the picture or banner the last segment went to */
  let block = null;
  let blockStart = -1;
  /** @type {HTMLElement | null} the words a screen reader gets for the open block */
  let said = null;
  let blockBytes = ''; // the open banner's bytes so far
  /** @type {HTMLElement | null} the open banner's picture */
  let drawing = null;
  // While a saved run is replayed, the keys and the scroll wait for its end:
  // working them out after every chunk makes a long replay crawl.
  let held = false;

  function newTurn() {
    const t = document.createElement('span');
    t.className = 'turn';
    log.appendChild(t);
    return t;
  }

  /** Text with its drawing rules hidden from screen readers. */
  function textSpans(/** @type {HTMLElement} */ into, /** @type {string} */ text, /** @type {string} */ cls) {
    let at = 0;
    for (const m of text.matchAll(DRAWING)) {
      const i = /** @type {number} */ (m.index);
      if (i > at) into.appendChild(span(text.slice(at, i), cls));
      const rule = span(m[0], cls ? `${cls} rule` : 'rule');
      rule.setAttribute('aria-hidden', 'true');
      into.appendChild(rule);
      at = i + m[0].length;
    }
    if (at < text.length) into.appendChild(span(text.slice(at), cls));
  }

  function span(/** @type {string} */ text, /** @type {string} */ cls) {
    const s = document.createElement('span');
    if (cls) s.className = cls;
    s.textContent = text;
    return s;
  }

  /** @param {'picture'|'banner'} kind @param {string} name */
  function openBlock(kind, name) {
    const wrap = document.createElement('span');
    wrap.className = `${kind}-block`;
    said = document.createElement('span');
    said.className = 'sr-only';
    said.textContent = kind === 'picture' ? pictureLine(name) : '';
    const drawn = document.createElement(kind === 'picture' ? 'pre' : 'span');
    drawn.className = kind;
    drawn.setAttribute('aria-hidden', 'true');
    wrap.append(said, drawn);
    turn.appendChild(wrap);
    blockBytes = '';
    drawing = null;
    return drawn;
  }

  /** A picture's text sets how far its font shrinks: its widest line fits the width. */
  function fitPicture(/** @type {HTMLElement} */ pre) {
    const text = pre.textContent ?? '';
    pre.style.setProperty('--cols', String(Math.max(1, widestLine(text.replace(/\n$/, '')))));
  }

  /** Output bytes (one character per byte), split at the marks. */
  function output(/** @type {string} */ bytes) {
    asked += bytes;
    for (const seg of split.feed(bytes)) {
      const runs = ansi.feed(seg.bytes);
      if (seg.kind === 'text') {
        block = null;
        for (const r of runs) textSpans(turn, r.text, r.cls);
        continue;
      }
      if (!block || blockStart !== seg.start) {
        block = openBlock(seg.kind, seg.name);
        blockStart = seg.start;
      }
      if (seg.kind === 'picture') {
        for (const r of runs) block.appendChild(span(r.text, r.cls));
        fitPicture(block);
        continue;
      }
      // The banner: its title box drawn as a picture, its status line as text
      // that wraps, its rule clipped; read as words.
      blockBytes += seg.bytes;
      if (said) said.textContent = bannerWords(blockBytes);
      if (seg.drawing) {
        if (!drawing) {
          drawing = document.createElement('pre');
          drawing.className = 'picture';
          block.appendChild(drawing);
        }
        for (const r of runs) drawing.appendChild(span(r.text, r.cls));
        fitPicture(drawing);
      } else {
        drawing = null;
        for (const r of runs) textSpans(block, r.text, r.cls);
      }
    }
    if (held) return;
    showKeys();
    scrollDown();
  }

  /** What was typed, shown where it was typed; a new turn starts. */
  function echo(/** @type {string} */ text) {
    const t = span(text, 'typed');
    turn.appendChild(t);
    block = null;
    asked = '';
    turn = newTurn();
    if (!held) showKeys();
  }

  /** A line of the page's own (the run's end), in the log. */
  function notice(/** @type {string[]} */ lines) {
    const p = document.createElement('span');
    p.className = 'notice';
    p.textContent = `\n${lines.join('\n')}\n`;
    turn.appendChild(p);
    asked = '';
    held = false;
    showKeys();
    scrollDown();
  }

  function reset() {
    log.replaceChildren();
    ansi = createAnsi();
    split = createSplitter();
    block = null;
    held = false;
    asked = '';
    turn = newTurn();
    showKeys();
  }

  function scrollDown() {
    log.scrollTop = log.scrollHeight;
  }

  /** @type {string[]} */
  let offered = [];
  function showKeys() {
    offered = asked === '' ? [] : promptKeys(asked);
    keys.replaceChildren(
      ...offered.map((k) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'key';
        b.textContent = k;
        b.setAttribute('aria-label', k === 'Enter' ? 'Enter' : `${k} and Enter`);
        b.addEventListener('click', () => {
          on.onLine(k === 'Enter' ? '\n' : `${k}\n`);
          input.focus({ preventScroll: true });
        });
        return b;
      }),
    );
  }

  input.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    if (on.onKeyWhenOver(e.key)) {
      e.preventDefault();
      return;
    }
    if (e.key === 'Enter') {
      e.preventDefault();
      const text = input.value;
      input.value = '';
      on.onLine(text + '\n');
      return;
    }
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'd' || e.key === 'D')) {
      e.preventDefault();
      const text = input.value;
      input.value = '';
      on.onEnd(text);
      return;
    }
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'c' || e.key === 'C')) {
      // Copy when something is selected; otherwise Ctrl-C as in a terminal.
      const sel = window.getSelection();
      const fieldSel = input.selectionStart !== input.selectionEnd;
      if ((sel && !sel.isCollapsed) || fieldSel) return;
      e.preventDefault();
      input.value = '';
      on.onInterrupt();
      return;
    }
    const edit = editOfKey(e);
    if (edit) {
      e.preventDefault();
      const value = input.value;
      const cursorCp = [...value.slice(0, input.selectionStart ?? value.length)].length;
      const l = apply(lineOf(value, cursorCp), edit);
      input.value = textOf(l);
      const at = l.chars.slice(0, l.cursor).join('').length;
      input.setSelectionRange(at, at);
    }
  });

  /** Holds the keys and the scroll until settle(), for a replay. */
  function hold() {
    held = true;
  }

  function settle() {
    if (!held) return;
    held = false;
    showKeys();
    scrollDown();
  }

  return {
    output,
    echo,
    notice,
    reset,
    hold,
    settle,
    /** @param {Mark} m */
    mark: (m) => split.mark(m),
    get line() {
      return input.value;
    },
    set line(text) {
      input.value = text;
    },
    focus: () => input.focus({ preventScroll: true }),
    scrollDown,
    get keys() {
      return [...offered];
    },
    /** The log as a screen reader gets it, from `from` (a turn element) on. */
    text: () => log.innerText,
    get turn() {
      return turn;
    },
  };
}

/**
 * The text a screen reader gets from an element: hidden parts skipped, the
 * words of the screen-reader-only parts kept.
 * @param {Node} node
 * @returns {string}
 */
export function accessibleText(node) {
  if (node.nodeType === Node.TEXT_NODE) return node.textContent ?? '';
  if (!(node instanceof Element)) return '';
  if (node.getAttribute('aria-hidden') === 'true') return '';
  let s = '';
  for (const c of node.childNodes) s += accessibleText(c);
  if (node.classList.contains('sr-only')) s = `${s}\n`;
  return s;
}
