// Saving and opening a psychrometric-process case: a JSON document with a format name and
// version holding the altitude, the air flow and every state and process in stored (SI) units.
//
//   { "format": "Orvane psychrometric processes", "version": 1,
//     "altitude": m, "airFlow": { "volume": m³/s, "state": n },
//     "states": [ { "name", "defined": "pair", "properties": [key, key], "values": [v, v] }
//               | { "name", "defined": "process" } ],
//     "processes": [ { "kind", "inlet": n, "second": n, "outlet": n, "mode": 0|1, "values": [a, b] } ] }
//
// States are numbered from 1 in the file (0 where a process has no second or outlet state).  Reals
// are written as the shortest decimal that reads back to the same 32-bit value, so a case reopens
// bit for bit.  Opening checks the whole document (syntax, version, every field's presence, type
// and range, every reference, every entered state's existence) before anything is used: a file
// that fails raises ProcessFileError naming the fault and leaves the case as it was.
#pragma once
#include "psych/PsychProcess.h"

#include <stdexcept>
#include <string>

namespace psychprocess {

class ProcessFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kProcessFileVersion = 1;

std::string CaseToJson(const Case& c);
// Checks `text` completely and returns its case.
Case CaseFromJson(const std::string& text);

void SaveCaseFile(const std::string& path, const Case& c);
Case OpenCaseFile(const std::string& path);

} // namespace psychprocess
