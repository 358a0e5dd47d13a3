// The problems of a translation, and the runtime error of the last run (a
// record of the same kind, from the translator), as the list and the editor
// show them.

// The list's items: each problem's first line as mkbas prints it, its notes
// under it; a click goes to the place. A refusal before any translation has
// no record: its message stands alone.
export function problemItems(problems, answer, goTo) {
  const items = problems.map((problem) => {
    const item = document.createElement('li');
    item.className = problem.severity;
    item.textContent = problem.printed.split('\n')[0];
    for (const note of problem.notes) {
      const line = document.createElement('span');
      line.className = 'note';
      line.textContent = note.printed;
      line.onclick = (event) => {
        event.stopPropagation();
        goTo(note.file, note.line);
      };
      item.append(line);
    }
    item.onclick = () => goTo(problem.file, problem.line);
    return item;
  });
  if (!items.length && answer && answer.status !== 0 && answer.messages) {
    const item = document.createElement('li');
    item.className = 'error';
    item.textContent = answer.messages.trim();
    items.push(item);
  }
  return items;
}

// The squiggles of the file shown: from the problem's column (the whole line
// where it is not known) to the line's end, with the notes in the tooltip.
export function inlineProblems(problems, file, doc) {
  return problems
    .filter((problem) => problem.file === file && problem.line >= 1 && problem.line <= doc.lines)
    .map((problem) => {
      const line = doc.line(problem.line);
      const from = problem.column > 0 ? Math.min(line.from + problem.column - 1, line.to) : line.from;
      return {
        from,
        to: Math.max(line.to, from),
        severity: problem.severity === 'warning' ? 'warning' : 'error',
        message: problem.message + problem.notes.map((note) => `\n${note.printed}`).join(''),
      };
    });
}
