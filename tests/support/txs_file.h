#pragma once
// A ".txs" measurement file as TmMeas sends it back: its header, then the
// duct records of a ".TXH" export of the model as it stands (measured values
// included).
#include <fstream>
#include <sstream>
#include <string>

#include "files/exchange.h"
#include "model/store.h"

namespace tml::testing {

// The records as exported; `tag` begins the file ("TM_meas"; another tag
// makes a file of another program).
inline std::string TxsFileText(const std::string& exportPath, const std::string& tag) {
    g.ExportMeasFileName = exportPath;
    if (!ExportImportMeasuredData(kTrue)) return "";
    std::ifstream in(exportPath, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string records = read.str();
    for (int line = 0; line < 3; ++line) records.erase(0, records.find("\r\n") + 2);
    const std::string header = "\"" + tag +
                               "\",8.23,\"a\",\"b\",\"c\"\r\n"
                               "0,0,70,0.01,0,0,0\r\n"
                               "0,0,0,0,0\r\n"
                               "\"x\",\"p0\",\"p2\",\"p5\",\"p6\",\"y\",0\r\n"
                               "0,0,0,0\r\n";
    return header + records;
}

// The item after `label` in the record of duct id ("CL=" links, "d=" size)
// and the items it runs to, replaced by `items`.
inline std::string WithRecordItems(std::string text, int id, const std::string& label, const std::string& items) {
    const std::string start = std::to_string(id) + ",\"" + label + "\",";
    const std::size_t at = text.find("\n" + start) + 1 + start.size();
    const std::size_t end = text.find("\r\n", at);
    return text.replace(at, end - at, items);
}

inline std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace tml::testing
