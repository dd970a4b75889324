#pragma once
// The file formats and compressions the extract reader knows. libosmium's
// readers register themselves with its factories when their file starts;
// they are large templates, so they are compiled in a file of their own,
// apart from the code that walks an extract. Asking whether they are
// registered also links that file in.
namespace citybake {

// PBF, O5M, XML and OPL, plain or compressed with gzip or bzip2.
bool ExtractFormatsRegistered();

}  // namespace citybake
