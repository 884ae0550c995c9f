// @ts-check
// The text view's log: the game's output as page text that wraps at the
// window's width, pictures as blocks that never wrap and shrink to fit it.
// Its DOM is also what a screen reader hears: each picture is hidden behind
// one line naming it, the status banner behind its words, rules of drawing
// characters are skipped.

import { createAnsi } from '../common/ansi.js';
import { promptKeys } from '../common/keys.js';
import { bannerWords, drawingParts, pictureLine } from '../common/reader.js';
import { createLineWidth, createSplitter } from '../common/segments.js';

// Turns go into groups of this many, each laid out and painted only near the
// screen (page.css): a long story costs what its last screen does.
const TURNS_A_GROUP = 32;

function span(/** @type {string} */ text, /** @type {string} */ cls) {
  const s = document.createElement('span');
  if (cls) s.className = cls;
  s.textContent = text;
  return s;
}

/** Text with its drawing rules hidden from screen readers. */
function textSpans(/** @type {HTMLElement} */ into, /** @type {string} */ text, /** @type {string} */ cls) {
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

/**
 * The log: one turn (a block) per typed entry, what was printed before it and
 * the entry; the turns in groups. Nothing here reads the layout but
 * scrollDown().
 */
export class TextLog {
  /** @param {HTMLElement} log */
  constructor(log) {
    this.log = log;
    this.ansi = createAnsi();
    this.split = createSplitter();
    /** @type {HTMLElement | null} the group new turns go to */
    this.group = null;
    this.turnsInGroup = 0;
    /** @type {HTMLElement} */
    this.turn = this.newTurn();
    this.asked = ''; // the bytes printed since the last typed entry
    /** @type {HTMLElement | null} the picture or banner the last segment went to */
    this.block = null;
    this.blockStart = -1;
    /** @type {HTMLElement | null} the words a screen reader gets for the open block */
    this.said = null;
    this.blockBytes = ''; // the open banner's bytes so far
    /** @type {HTMLElement | null} the open banner's picture */
    this.drawing = null;
    /** the widest line of the picture being drawn, as it comes */
    this.width = createLineWidth();
  }

  newTurn() {
    if (!this.group || this.turnsInGroup === TURNS_A_GROUP) {
      this.group = document.createElement('div');
      this.group.className = 'turns';
      this.log.appendChild(this.group);
      this.turnsInGroup = 0;
    }
    const t = document.createElement('span');
    t.className = 'turn';
    this.group.appendChild(t);
    this.turnsInGroup++;
    return t;
  }

  /**
   * A picture's next runs; its widest line so far sets how far its font
   * shrinks to fit the width (page.css), and its indent, which a narrow window
   * discounts to centre it; measured once, as it comes.
   * @param {HTMLElement} pre
   * @param {import('../common/ansi.js').Run[]} runs
   */
  draw(pre, runs) {
    for (const r of runs) {
      pre.appendChild(span(r.text, r.cls));
      this.width.feed(r.text);
    }
    pre.style.setProperty('--cols', String(Math.max(1, this.width.widest)));
    pre.style.setProperty('--indent', String(this.width.indent));
  }

  /** @param {'picture'|'banner'} kind @param {string} name */
  openBlock(kind, name) {
    const wrap = document.createElement('span');
    wrap.className = `${kind}-block`;
    this.said = document.createElement('span');
    this.said.className = 'sr-only';
    this.said.textContent = kind === 'picture' ? pictureLine(name) : '';
    const drawn = document.createElement(kind === 'picture' ? 'pre' : 'span');
    drawn.className = kind;
    drawn.setAttribute('aria-hidden', 'true');
    wrap.append(this.said, drawn);
    this.turn.appendChild(wrap);
    this.blockBytes = '';
    this.drawing = null;
    this.width = createLineWidth();
    return drawn;
  }

  /** Output bytes (one character per byte), split at the marks. */
  output(/** @type {string} */ bytes) {
    this.asked += bytes;
    for (const seg of this.split.feed(bytes)) {
      const runs = this.ansi.feed(seg.bytes);
      if (seg.kind === 'text') {
        this.block = null;
        for (const r of runs) textSpans(this.turn, r.text, r.cls);
        continue;
      }
      if (!this.block || this.blockStart !== seg.start) {
        this.block = this.openBlock(seg.kind, seg.name);
        this.blockStart = seg.start;
      }
      if (seg.kind === 'picture') {
        this.draw(this.block, runs);
      } else {
        this.banner(this.block, seg, runs);
      }
    }
  }

  /**
   * A piece of the banner: its title box drawn as a picture, its status line
   * as text that wraps, its rule clipped; read as words.
   * @param {HTMLElement} block
   * @param {import('../common/segments.js').Segment} seg
   * @param {import('../common/ansi.js').Run[]} runs
   */
  banner(block, seg, runs) {
    this.blockBytes += seg.bytes;
    if (this.said) this.said.textContent = bannerWords(this.blockBytes);
    if (seg.drawing) {
      if (!this.drawing) {
        this.drawing = document.createElement('pre');
        this.drawing.className = 'picture';
        block.appendChild(this.drawing);
        this.width = createLineWidth();
      }
      this.draw(this.drawing, runs);
    } else {
      this.drawing = null;
      for (const r of runs) textSpans(block, r.text, r.cls);
    }
  }

  /** What was typed, shown where it was typed; a new turn starts. */
  echo(/** @type {string} */ text) {
    this.turn.appendChild(span(text, 'typed'));
    this.block = null;
    this.asked = '';
    this.turn = this.newTurn();
  }

  /** A line of the page's own (the run's end). */
  notice(/** @type {string[]} */ lines) {
    const p = document.createElement('span');
    p.className = 'notice';
    p.textContent = `\n${lines.join('\n')}\n`;
    this.turn.appendChild(p);
    this.asked = '';
  }

  reset() {
    this.log.replaceChildren();
    this.group = null;
    this.ansi = createAnsi();
    this.split = createSplitter();
    this.block = null;
    this.asked = '';
    this.turn = this.newTurn();
  }

  /** The keys the question printed since the last typed entry offers. */
  keys() {
    return this.asked === '' ? [] : promptKeys(this.asked);
  }

  /** The end of the log in sight; it lays the log out, so once a frame at most (textview.js). */
  scrollDown() {
    if (!this.log.closest('[hidden]')) this.log.scrollTop = this.log.scrollHeight;
  }
}
