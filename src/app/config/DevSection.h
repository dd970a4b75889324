#pragma once
// The process-wide developer configuration, one section at a time: a reader
// names the section it reads (GameConfig, EventConfig, ..., or DevConfig for
// the document's own fields) and includes that section's header alone, not the
// whole document. Read it each time it is needed rather than keeping a copy:
// a load replaces the document's values.
template <class Section>
Section& DevSection();
