// @ts-check
// The picture of a finished run, drawn on a canvas from its card
// (common/card.js): 1200x630, the size social sites preview. The title, what
// became of the run, the figure the game drew (the final score's box or the
// tombstone) in its colours, and the last status line's values.

import { THEMES } from '../common/comfort.js';

export const WIDTH = 1200;
export const HEIGHT = 630;
const MONO = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';

/** @param {import('../common/card.js').Stats | null} s */
function statsLine(s) {
  if (!s) return '';
  const parts = [];
  if (s.health !== undefined) parts.push(`Health ${s.health}${s.maxHealth !== undefined ? `/${s.maxHealth}` : ''}`);
  if (s.likes !== undefined) parts.push(`Likes ${s.likes}`);
  if (s.weapon !== undefined) parts.push(`${s.weapon}${s.wepDam !== undefined ? ` (damage ${s.wepDam})` : ''}`);
  return parts.join('   ');
}

/**
 * A line's characters in clusters (a character and the marks that combine
 * with it), each with the columns the game gives it.
 * @param {string} text
 * @param {(cp: number) => number} width
 */
function clusters(text, width) {
  /** @type {{text: string, cols: number}[]} */
  const out = [];
  for (const ch of text) {
    const cols = width(/** @type {number} */ (ch.codePointAt(0)));
    const last = out[out.length - 1];
    if (cols === 0 && last) last.text += ch;
    else out.push({ text: ch, cols: Math.max(1, cols) });
  }
  return out;
}

/**
 * @param {import('../common/card.js').Card} card
 * @param {'dark'|'light'} themeName
 * @param {(cp: number) => number} [width] the columns the game gives a character (a wide one 2, a mark 0)
 * @returns {HTMLCanvasElement}
 */
export function drawCard(card, themeName, width = () => 1) {
  const t = THEMES[themeName];
  const canvas = document.createElement('canvas');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const g = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
  g.fillStyle = t.background;
  g.fillRect(0, 0, WIDTH, HEIGHT);
  g.textAlign = 'center';
  g.textBaseline = 'top';
  g.fillStyle = t.colours[3];
  g.font = `bold 52px ${MONO}`;
  g.fillText('KOV: Quest for Likes', WIDTH / 2, 40, WIDTH - 80);
  g.fillStyle = t.foreground;
  g.font = `32px ${MONO}`;
  const likes = card.stats?.likes;
  const headline =
    card.result === 'won'
      ? `Quest finished: ${likes ?? '?'} Likes`
      : `Died on the quest${likes === undefined ? '' : ` with ${likes} Likes`}`;
  g.fillText(headline, WIDTH / 2, 112, WIDTH - 80);

  // The figure in a monospace size that fits the space left, every line
  // starting at the same column and each character in the columns the game
  // gives it, as the terminal shows it (a name of emoji or CJK keeps the
  // tombstone's edge in line).
  const lines = card.figure;
  const colsOf = (/** @type {string} */ text) => clusters(text, width).reduce((n, c) => n + c.cols, 0);
  const cols = Math.max(1, ...lines.map((l) => colsOf(l.map((s) => s.text).join(''))));
  const top = 180;
  const room = HEIGHT - top - 90;
  g.font = `10px ${MONO}`;
  const perPx = g.measureText('M').width / 10;
  const size = Math.max(8, Math.min(30, room / Math.max(1, lines.length) / 1.25, (WIDTH - 120) / cols / perPx));
  g.font = `bold ${size}px ${MONO}`;
  g.textAlign = 'left';
  const left = (WIDTH - cols * perPx * size) / 2;
  const blockTop = top + (room - lines.length * size * 1.25) / 2;
  lines.forEach((spans, row) => {
    let col = 0;
    for (const s of spans) {
      g.fillStyle = s.fg >= 0 ? t.colours[s.fg] : t.foreground;
      for (const c of clusters(s.text, width)) {
        g.fillText(c.text, left + col * perPx * size, blockTop + row * size * 1.25, c.cols * perPx * size);
        col += c.cols;
      }
    }
  });

  g.textAlign = 'center';
  g.fillStyle = t.foreground;
  g.font = `24px ${MONO}`;
  g.fillText(statsLine(card.stats), WIDTH / 2, HEIGHT - 70, WIDTH - 80);
  return canvas;
}
