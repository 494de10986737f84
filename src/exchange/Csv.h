#pragma once
#include <QList>
#include <QStringList>

namespace exchange {

// The separator of CSV text as Excel and mail programs write it: an Excel "sep=X" first line, or
// whichever of ',', ';' and tab splits the first records into the same number of fields (most
// fields wins, then tab before ',' before ';'; ',' when nothing splits).
QChar detectCsvSeparator(QStringView text);

// Rows of fields. Quoted fields may hold separators, doubled quotes and line breaks; CRLF, LF and
// CR end records; a "sep=X" first line is dropped; empty lines give no row. A stray quote inside
// an unquoted field, or text after a closing quote, is kept as written rather than lost.
QList<QStringList> parseCsv(QStringView text, QChar separator);

// Both in one: detects the separator.
QList<QStringList> parseCsv(QStringView text);

} // namespace exchange
