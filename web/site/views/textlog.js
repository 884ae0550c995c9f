// @ts-check
// The text view's log: the game's output as page text that wraps at the
// window's width, pictures and figures as blocks that never wrap and shrink
// to fit it. The prose (the text outside every mark) is printed in lines of
// the game's width: a break inside a paragraph is marked soft, and a log
// narrower than the game's columns joins the lines at it, so a paragraph
// wraps once, at the screen's width. A menu keeps every line. Its DOM is also what a screen reader hears: each picture is
// hidden behind one line naming it, a figure behind its words, the status
// banner behind its values, rules of drawing characters are skipped. It keeps
// the question that waits, for the key buttons.

import { createAnsi } from '../common/ansi.js';
import { createPageAt, offeredButtons } from '../common/marks.js';
import { bannerWords, drawingParts, figureWords, pictureLine } from '../common/reader.js';
import { inert } from '../common/inert.js';
import { createSplitter } from '../common/segments.js';
import { accessibleText, fitPicture, span, textSpans } from './logtext.js';

// Turns go into groups of this many, each laid out and painted only near the
// screen (page.css): a long story costs what its last screen does.
const TURNS_A_GROUP = 32;

// A turn's prose goes into pieces of about this many lines, each a block of
// its own, cut only where a line ends for good: the browser lays out again
// only the piece that grows, not a turn a long replay made of thousands of
// lines, and a piece's lines look as one turn's would.
const LINES_A_PIECE = 200;

/**
 * The log: one turn (a block) per typed entry, what was printed before it and
 * the entry; the turns in groups. Nothing here reads the layout but
 * scrollDown().
 */
export class TextLog {
  /** @param {HTMLElement} log */
  constructor(log) {
    this.log = log;
    /** @type {Element[]} the first screen the page was built with, shown until the game prints its own */
    this.early = [...log.children];
    this.ansi = createAnsi();
    this.split = createSplitter();
    /** the story page each banner opens, for its words */
    this.pages = createPageAt();
    /** @type {HTMLElement | null} the group new turns go to */
    this.group = null;
    this.turnsInGroup = 0;
    /** @type {HTMLElement} */
    this.turn = this.newTurn();
    /** @type {HTMLElement} where output goes: the turn, or its last piece */
    this.at = this.turn;
    /** the line breaks in it */
    this.linesAt = 0;
    /** @type {import('../common/marks.js').Question | null} what the game asked last, until answered */
    this.question = null;
    /** @type {HTMLElement | null} the picture, figure or banner the last segment went to */
    this.block = null;
    this.blockStart = -1;
    /** @type {HTMLElement | null} the words a screen reader gets for the open block */
    this.said = null;
    /** @type {HTMLElement | null} the open banner's picture */
    this.drawing = null;
    /** @type {HTMLElement | null} the prose's last line break, soft if a line of the paragraph follows it */
    this.lastBreak = null;
    /** the prose's last character: '' after anything but prose, where a break is never soft */
    this.lastChar = '';
    this.lastCls = ''; // the colour of the prose's last line
    /** @type {string | null} the picture the last announced turn named last: the scene it is in */
    this.scene = null;
    /** @type {{turn: HTMLElement | null, scene: string | null}} the turn announced last, and the scene before it */
    this.heardAt = { turn: null, scene: null };
  }

  /**
   * The open turn's words for an announcement. A picture the turn before
   * named last is the scene still on the screen, not named again: a fight
   * draws its foe at every round. A turn told again (a reload's) is told
   * as it was the first time.
   */
  heard() {
    if (this.heardAt.turn !== this.turn) this.heardAt = { turn: this.turn, scene: this.scene };
    let scene = this.heardAt.scene;
    /** @param {Node} el */
    const skip = (el) => {
      const name = el instanceof HTMLElement ? el.dataset.picture : undefined;
      if (name === undefined) return false;
      const same = name === scene;
      scene = name;
      return same;
    };
    // A turn of many pieces (a long replay's) is heard from its last two: a
    // screen reader is given what ends it, not thousands of lines at once.
    const before = this.at.previousElementSibling;
    const parts =
      this.at === this.turn ? [this.turn] : before?.classList.contains('piece') ? [before, this.at] : [this.at];
    const text = parts.map((n) => accessibleText(n, skip)).join('');
    this.scene = scene;
    return text;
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
    this.at = t;
    this.linesAt = 0;
    return t;
  }

  /** A new piece of the turn, at the start of a line. */
  newPiece() {
    this.at = span('', 'piece');
    this.turn.appendChild(this.at);
    this.linesAt = 0;
  }

  /** @param {import('../common/marks.js').Mark} m */
  mark(m) {
    if (m.kind === 'question') this.question = m.question ?? null;
    else if (m.kind === 'page') this.pages.mark(m);
    else this.split.mark(m);
  }

  /** @param {'picture'|'banner'|'figure'} kind @param {string} name */
  openBlock(kind, name) {
    const wrap = document.createElement('span');
    wrap.className = `${kind}-block`;
    this.said = document.createElement('span');
    this.said.className = 'sr-only';
    this.said.textContent = kind === 'picture' ? pictureLine(name) : '';
    if (kind === 'picture') this.said.dataset.picture = name;
    const drawn = document.createElement(kind === 'banner' ? 'span' : 'pre');
    drawn.className = kind === 'banner' ? 'banner' : kind === 'figure' ? `picture figure ${name}` : 'picture';
    drawn.setAttribute('aria-hidden', 'true');
    wrap.append(this.said, drawn);
    this.at.appendChild(wrap);
    this.drawing = null;
    return drawn;
  }

  /** Output bytes (one character per byte), split at the marks. */
  output(/** @type {string} */ bytes) {
    if (this.early.length > 0) {
      for (const e of this.early) e.remove();
      this.early = [];
    }
    for (const seg of this.split.feed(bytes)) {
      const runs = this.ansi.feed(seg.bytes);
      if (seg.kind === 'text') {
        this.block = null;
        for (const r of runs) this.prose(r.text, r.cls);
        continue;
      }
      // A new block at the start of a line may begin a new piece.
      const opens = !this.block || this.blockStart !== seg.start;
      if (opens && this.lastChar === '\n' && this.linesAt >= LINES_A_PIECE) this.newPiece();
      this.endProse();
      if (seg.kind === 'menu') {
        if (opens) {
          this.block = span('', 'menu');
          this.blockStart = seg.start;
          this.at.appendChild(this.block);
        }
        for (const r of runs) textSpans(this.block, r.text, r.cls);
        continue;
      }
      if (opens) {
        this.block = this.openBlock(seg.kind, seg.name);
        this.blockStart = seg.start;
      }
      if (seg.kind === 'banner') {
        this.banner(this.block, seg, runs);
        continue;
      }
      for (const r of runs) this.block.appendChild(span(r.text, r.cls));
      fitPicture(this.block);
      if (seg.kind === 'figure' && this.said)
        this.said.textContent = figureWords(seg.name, this.block.textContent ?? '');
    }
  }

  /**
   * A piece of the banner: its title box drawn as a picture, its status line
   * as text that wraps, its rule clipped; read as the values of its mark.
   * @param {HTMLElement} block
   * @param {import('../common/segments.js').Segment} seg
   * @param {import('../common/ansi.js').Run[]} runs
   */
  banner(block, seg, runs) {
    if (this.said && seg.values) this.said.textContent = bannerWords(seg.values, this.pages.at(seg.start));
    if (seg.drawing) {
      if (!this.drawing) {
        this.drawing = document.createElement('pre');
        this.drawing.className = 'picture';
        block.appendChild(this.drawing);
      }
      for (const r of runs) this.drawing.appendChild(span(r.text, r.cls));
      fitPicture(this.drawing);
    } else {
      this.drawing = null;
      for (const r of runs) textSpans(block, r.text, r.cls);
    }
  }

  /**
   * Prose, its line breaks in spans of their own: one between two lines of a
   * paragraph (neither blank, the second not indented) is soft, and a
   * line's indent is a span of its own. A rule of drawing characters is a
   * line of its own.
   * @param {string} text
   * @param {string} cls
   */
  prose(text, cls) {
    for (const part of drawingParts(text)) {
      if (part.rule) {
        this.endProse();
        textSpans(this.at, part.text, cls);
        continue;
      }
      part.text.split('\n').forEach((line, i) => {
        if (i > 0) {
          this.lastBreak = null; // followed by a break: a blank line
          const br = span('\n', cls ? `${cls} br` : 'br');
          this.at.appendChild(br);
          this.linesAt++;
          if (this.lastChar !== '' && this.lastChar !== '\n') this.lastBreak = br;
          this.lastChar = '\n';
        }
        if (line === '') return;
        // A line in another colour is another line of the game's (a status, a blow, a reward): never joined.
        if (this.lastBreak && line[0] !== ' ' && line[0] !== '\t' && cls === this.lastCls)
          this.lastBreak.className += ' soft';
        else if (this.lastChar === '\n' && this.linesAt >= LINES_A_PIECE) this.newPiece();
        this.lastBreak = null;
        // A line's indent (a line centred in the game's columns) is dropped where they do not fit.
        const indent = this.lastChar === '' || this.lastChar === '\n' ? (/^[ \t]+/.exec(line)?.[0] ?? '') : '';
        if (indent !== '') this.at.appendChild(span(indent, cls ? `${cls} indent` : 'indent'));
        if (indent.length < line.length) this.at.appendChild(span(line.slice(indent.length), cls));
        this.lastChar = line[line.length - 1];
        this.lastCls = cls;
      });
    }
  }

  /** The prose stops: its last break stays a break. */
  endProse() {
    this.lastBreak = null;
    this.lastChar = '';
  }

  /** What was typed, shown where it was typed, its controls spelt out; the question is answered, a turn starts. */
  echo(/** @type {string} */ text) {
    this.endProse();
    this.at.appendChild(span(inert(text), 'typed'));
    this.block = null;
    this.question = null;
    this.turn = this.newTurn();
  }

  /** A line of the page's own (the run's end); nothing is asked any more. */
  notice(/** @type {string[]} */ lines) {
    this.endProse();
    const p = document.createElement('span');
    p.className = 'notice';
    p.textContent = `\n${lines.join('\n')}\n`;
    this.at.appendChild(p);
    this.question = null;
  }

  reset() {
    this.log.replaceChildren(...this.early);
    this.scene = null;
    this.group = null;
    this.ansi = createAnsi();
    this.split = createSplitter();
    this.pages = createPageAt();
    this.block = null;
    this.question = null;
    this.endProse();
    this.turn = this.newTurn();
  }

  /** The key buttons the question that waits offers. */
  keys() {
    return offeredButtons(this.question);
  }

  /** The end of the log in sight; it lays the log out, so once a frame at most (textview.js). */
  scrollDown() {
    if (!this.log.closest('[hidden]')) this.log.scrollTop = this.log.scrollHeight;
  }
}
