// The lines linked through the map: a BASIC line and the source line it
// came from, each marked in its own editor.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView } from '@codemirror/view';

const setLinked = StateEffect.define();
const linkedLine = Decoration.line({ class: 'cm-linked-line' });

export const linkedLines = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    marks = marks.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (effect.is(setLinked)) marks = effect.value;
    }
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// Marks the lines (numbered from 1) of the view, and scrolls the first into sight.
export function markLines(view, numbers) {
  const doc = view.state.doc;
  const lines = [...new Set(numbers)].filter((n) => n >= 1 && n <= doc.lines).sort((a, b) => a - b);
  const marks = Decoration.set(lines.map((n) => linkedLine.range(doc.line(n).from)));
  const effects = [setLinked.of(marks)];
  if (lines.length) {
    effects.push(EditorView.scrollIntoView(doc.line(lines[0]).from, { y: 'center' }));
  }
  view.dispatch({ effects });
}

// The numbers of the marked lines, for the tests and the status line.
export function markedLines(view) {
  const numbers = [];
  view.state.field(linkedLines).between(0, view.state.doc.length, (from) => {
    numbers.push(view.state.doc.lineAt(from).number);
  });
  return numbers;
}
