#pragma once

// Reading import files of the target office's size (--only import): 10,000 customers with their
// contact, phones and addresses as a GBK CSV, an .xlsx and a vCard file, each read to its rows
// as the import preview does (encoding, parsing, cell texts).
void importReadBench(int runs, double scale);
