#pragma once
// A ".txs" measurement file as TmMeas sends it back: its header, then the
// duct records of a ".TXH" export of the model as it stands (measured values
// included). And a ".tqx" file of the measured-values screen.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A duct a ".tqx" file measures, of the size given.
struct TqxDuct {
    Int id;
    Single dia, width;
    Int shape;
};

// A ".tqx" file of TmMeas at a site of the altitude given (ft): its header
// and a block of 77 items for each duct, with the links the project holds
// (so that the block is taken) and the same readings: hood static pressure
// -2.25 in. w.g., middle -2.75, end -3, velocity 3800 fpm, 72 F at a
// humidity ratio of 0.011, two traverses.
inline std::string TqxFileText(Single altitude, const std::vector<TqxDuct>& ducts) {
    const auto n = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return std::string(text);
    };
    std::string text = "\"fileversion\",8.23\r\n\"altitude\"," + n(altitude) +
                       ",0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n";
    for (const TqxDuct& d : ducts) {
        const std::string id = std::to_string(d.id);
        text += "\"Connections\"," + id + "," + std::to_string(g.UPcoll[d.id]) + "," + std::to_string(g.UPb2[d.id]) +
                "," + std::to_string(g.UPb1[d.id]) + "," + std::to_string(g.DownId[d.id]) + ",0,0\r\n\"Duct stuff\"," +
                id + "," + n(d.dia) + "," + n(d.width) + "," + std::to_string(d.shape) + ",0,0\r\n\"Meas extra\"," +
                id + ",7,0.011,72,60,0\r\n\"Measured\"," + id + ",-2.25,-2.75,-3,3800,5\r\n\"Traverses\"\r\n" + id +
                ",0.8,0.9,1,1.1,1.2,1.05\r\n" + id + ",1.3,1.4,1.5,1.6,1.7,0\r\n" + id + ",2.1,2.2,2.3,2.4,2.5,2.05\r\n" +
                id + ",2.6,2.7,2.8,2.9,3,0\r\n\"Extras\"\r\n" + id + ",11,12,13,14,0\r\n" + id +
                ",0.5,0.25,1.75,2.5,0\r\n" + id + ",0,0,0,0,0\r\n";
    }
    return text;
}

inline std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace tml::testing
