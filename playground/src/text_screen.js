// The interpreter's 80x25 text screen, drawn from its cells: each row's text
// and attributes (low four bits the foreground, the next three the
// background, the top bit blinking, as the colour adapter has them).
const palette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];

export class TextScreen {
  constructor(element) {
    this.element = element;
    this.rows = [];
    this.clear();
  }

  clear() {
    const blank = [' '.repeat(80), new Array(80).fill(7)];
    this.show(Array.from({ length: 25 }, () => blank), 0, 0);
  }

  // rows: [text, attributes] per row; the cursor at row, col (from 1; 0 hides it).
  show(rows, cursorRow, cursorCol) {
    this.rows = rows;
    const lines = rows.map(([text, attributes], rowIndex) => {
      const line = document.createElement('div');
      line.className = 'screen-row';
      const atCursor = (col) => rowIndex + 1 === cursorRow && col + 1 === cursorCol;
      const look = (col) => (attributes[col] ?? 7) * 2 + (atCursor(col) ? 1 : 0);
      let start = 0;
      for (let col = 1; col <= text.length; col++) {
        if (col < text.length && look(col) === look(start)) continue;
        const span = document.createElement('span');
        span.textContent = text.slice(start, col).replace(/\0/g, ' ');
        const attribute = attributes[start] ?? 7;
        span.style.color = palette[attribute & 15];
        span.style.backgroundColor = palette[(attribute >> 4) & 7];
        if (attribute & 128) span.classList.add('blink');
        if (atCursor(start)) span.classList.add('cursor');
        line.append(span);
        start = col;
      }
      return line;
    });
    this.element.replaceChildren(...lines);
  }

  // What the screen shows, one line a row, without trailing blanks.
  text() {
    return this.rows.map(([text]) => text.replace(/[\0 ]+$/, '')).join('\n');
  }
}

// The keys of a keydown as the interpreter reads them: text as typed, and
// the extended codes (NUL and a scan code) of the cursor and editing keys.
const extendedKeys = {
  ArrowUp: '\0H',
  ArrowDown: '\0P',
  ArrowLeft: '\0K',
  ArrowRight: '\0M',
  Home: '\0G',
  End: '\0O',
  Insert: '\0R',
  Delete: '\0S',
  PageUp: '\0I',
  PageDown: '\0Q',
};
const controlKeys = { Enter: '\r', Backspace: '\b', Tab: '\t', Escape: '\x1b' };

export function keysOf(event) {
  if (event.ctrlKey && event.key.length === 1) {
    const code = event.key.toUpperCase().charCodeAt(0);
    return code >= 64 && code < 96 ? String.fromCharCode(code - 64) : '';
  }
  if (event.altKey || event.metaKey) return '';
  if (event.key.length === 1) return event.key;
  return controlKeys[event.key] ?? extendedKeys[event.key] ?? '';
}
