#pragma once
// The document as rich text (RTF), the form word processors open: the body
// font and its size, the page size and margins, the page header, the page
// number as "Page i of n" through the word processor's page fields, every
// paragraph, tables as table rows (header rows repeated on each page), page
// breaks, and pictures embedded as PNG images.
#include <string>

#include "files/document.h"

namespace tml {

// A text as RTF: backslashes and braces escaped, a TAB as \tab, a line feed
// as \line, every letter outside plain ASCII as \uN? (N the signed 16-bit
// code; a letter beyond 16 bits as its two surrogates), other control
// characters left out. The text is UTF-8; a byte that is not is taken as the
// Latin-1 letter of its value.
std::string RtfEscape(const std::string& text);

// The whole document as an RTF file's contents.
std::string RtfDocument(const Document& doc);

// Writes the RTF file through a temporary file, so an existing file is
// replaced only by a complete one. Failures are RuntimeErrors with the file
// error numbers.
void WriteRtfFile(const std::string& path, const Document& doc);

}  // namespace tml
