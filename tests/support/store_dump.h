/*
 * Writes a store as lines of text and reads such lines back. StoreDumpText and ReadStoreDump both
 * expand TARMELO_STORE_MEMBERS, and the member's type picks the Put or Get that handles it. A ','
 * parts the elements of an array and a ';' the fields of a record; both are escaped inside a
 * string, so Fields can cut a line at the bare character. Each Put has a Get that takes the same
 * fields in the same order, so a change to one needs the matching change to the other.
 */
#pragma once
// The whole store as text and back: a line a member of the store (the
// member list of store_difference.h), every element of an array, a float as
// its exact bits. What one program holds is handed so to another process,
// which reads it back into a store of its own and compares it there.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/store.h"
#include "support/store_difference.h"

namespace tml::testing {

namespace store_dump_detail {

// A text as one field: the bytes that would cut it (the separators, the
// escape, blanks and line ends) and any byte past ASCII as %XX.
inline void Put(std::string& out, const std::string& v) {
    static const char* const hex = "0123456789ABCDEF";
    // Unsigned, so that a byte past 0x7F is not negative in the comparison or as an index into
    // hex. "a b%" becomes "a%20b%25".
    for (const unsigned char c : v) {
        if (c <= 0x20 || c >= 0x7F || c == '%' || c == ',' || c == ';') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}
inline void Put(std::string& out, Single v) {
    std::uint32_t bits = 0;
    // Copies the bits instead of converting the number, so that -0 and a NaN come back as they
    // were; 1.0f is written as "x3F800000".
    std::memcpy(&bits, &v, sizeof bits);
    char text[16];
    std::snprintf(text, sizeof text, "x%08X", bits);
    out += text;
}
template <class T>
    requires std::is_integral_v<T>
void Put(std::string& out, T v) {
    // long long holds the values of a bool and of a 32-bit unsigned integer alike, so one form
    // serves them all.
    out += std::to_string(static_cast<long long>(v));
}
// A member added to these records is added to both lists below: their
// size is checked so that none is handed over without it.
static_assert(sizeof(DuctDesign) == 48 && sizeof(DeviceDesign) == 20 && sizeof(DesignSwitches) == 10,
              "a design record changed: hand its new member over too");
// Each field is followed by a ';', the last one too. The order here is the order in which Get
// hands the members to GetAll; two fields of one type swapped on one side only would read without
// an error into the wrong members.
inline void Put(std::string& out, const DuctDesign& d) {
    const auto field = [&out](const auto& v) {
        Put(out, v);
        out += ';';
    };
    field(Int{d.kept}), field(d.Qinput), field(d.Qinputbasis), field(d.Qdry), field(d.Fhood), field(d.FixedSize);
    field(d.SlotComputedVariable), field(d.Vslot), field(d.Lslot), field(d.Hslot), field(Int{d.airKept});
    field(d.Tdb), field(d.H2O);
}
inline void Put(std::string& out, const DeviceDesign& d) {
    const auto field = [&out](const auto& v) {
        Put(out, v);
        out += ';';
    };
    field(Int{d.kept}), field(d.KnownSP), field(d.KnownAirflow), field(d.KnownDensityFactor);
    field(d.KnownHumidityRatio);
}
inline void Put(std::string& out, const DesignSwitches& d) {
    const auto field = [&out](const auto& v) {
        Put(out, v);
        out += ';';
    };
    field(Int{d.kept}), field(d.AutomaticDuctSizing), field(d.UseDampers), field(d.SetAirflowsAtFanLevel);
    field(d.SPAffectsDensity);
}
// The ducts a derivation leaves out: a record each, "id;parts;value;...".
inline void Put(std::string& out, const std::vector<LeftOutDuct>& ducts) {
    for (std::size_t k = 0; k < ducts.size(); ++k) {
        if (k > 0) out += ',';
        Put(out, ducts[k].id);
        out += ';';
        Put(out, ducts[k].parts);
        // The number of values is not written: the reader takes fields until the record ends. So
        // the ';' goes before each value, as one after the last would leave an empty field that
        // does not read as a Single.
        for (const Single v : ducts[k].values) {
            out += ';';
            Put(out, v);
        }
    }
}
// The element's own Put does the work. An overload for a new element type has to be declared above
// these array templates, or they will not find it.
template <class T, int Lo, int Hi>
void Put(std::string& out, const Arr<T, Lo, Hi>& a) {
    for (int i = Lo; i <= Hi; ++i) {
        if (i > Lo) out += ',';
        Put(out, a[i]);
    }
}
template <class T, int R0, int R1, int C0, int C1>
void Put(std::string& out, const Arr2<T, R0, R1, C0, C1>& a) {
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c) {
            // A separator goes before every element but the first, row by row: rows 1 2 and 3 4
            // give "1,2,3,4". The bounds are not written; the reader takes them from its own type.
            if (r > R0 || c > C0) out += ',';
            Put(out, a(r, c));
        }
}
template <class T, int A1, int B1, int C1>
void Put(std::string& out, const Arr3<T, A1, B1, C1>& a) {
    for (int i = 0; i <= A1; ++i)
        for (int j = 0; j <= B1; ++j)
            for (int k = 0; k <= C1; ++k) {
                if (i > 0 || j > 0 || k > 0) out += ',';
                Put(out, a(i, j, k));
            }
}

// Reading: the fields of a line, one after the other; a field that does not
// read as its type fails the whole reading.
class Fields {
public:
    // Keeps a view and no copy, so the text must outlive this object and the fields it hands out.
    Fields(std::string_view text, char separator) : text_(text), separator_(separator) {}
    bool Next(std::string_view& field) {
        // at_ equal to the size still stands for one last, empty field; only beyond it is the text
        // used up. So "5," gives "5" and then "", and an empty text gives one empty field, which
        // lets an array of empty strings read back.
        if (at_ > text_.size()) return false;
        const std::size_t end = std::min(text_.find(separator_, at_), text_.size());
        field = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    bool AtEnd() const { return at_ > text_.size(); }

private:
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
};

inline bool Get(std::string_view f, std::string& v) {
    v.clear();
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            v += f[i];
            continue;
        }
        // An escape cut short, such as "%2" at the end, fails here; one that does not begin as a
        // hex number makes stoi throw, which ReadStoreDump catches.
        if (i + 2 >= f.size()) return false;
        v += static_cast<char>(std::stoi(std::string(f.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    return true;
}
inline bool Get(std::string_view f, Single& v) {
    // Exactly the form Put writes: an x and eight digits.
    if (f.size() != 9 || f[0] != 'x') return false;
    const std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(std::string(f.substr(1)), nullptr, 16));
    std::memcpy(&v, &bits, sizeof v);
    return true;
}
template <class T>
    requires std::is_integral_v<T>
bool Get(std::string_view f, T& v) {
    if (f.empty()) return false;
    std::size_t used = 0;
    const long long n = std::stoll(std::string(f), &used);
    v = static_cast<T>(n);
    // stoll stops at the first character that is no digit, so "12a" uses 2 of 3 characters and
    // fails.
    return used == f.size();
}
// Chosen over the integral template for a bool; any number but 0 reads as true.
inline bool Get(std::string_view f, bool& v) {
    Int n = 0;
    if (!Get(f, n)) return false;
    v = n != 0;
    return true;
}
template <class... T>
bool GetAll(std::string_view f, T&... v) {
    Fields fields(f, ';');
    std::string_view one;
    // The fold runs from left to right and stops at the first field that is absent or does not
    // read, leaving the members after it as they were. The empty field behind a record's closing
    // ';' is never asked for.
    return ((fields.Next(one) && Get(one, v)) && ...);
}
inline bool Get(std::string_view f, DuctDesign& d) {
    return GetAll(f, d.kept, d.Qinput, d.Qinputbasis, d.Qdry, d.Fhood, d.FixedSize, d.SlotComputedVariable, d.Vslot, d.Lslot,
                  d.Hslot, d.airKept, d.Tdb, d.H2O);
}
inline bool Get(std::string_view f, DeviceDesign& d) {
    return GetAll(f, d.kept, d.KnownSP, d.KnownAirflow, d.KnownDensityFactor, d.KnownHumidityRatio);
}
inline bool Get(std::string_view f, DesignSwitches& d) {
    return GetAll(f, d.kept, d.AutomaticDuctSizing, d.UseDampers, d.SetAirflowsAtFanLevel, d.SPAffectsDensity);
}
inline bool Get(std::string_view f, std::vector<LeftOutDuct>& ducts) {
    ducts.clear();
    // No ducts are written as nothing at all. Without this line Fields would hand out one empty
    // record, whose id would fail to read.
    if (f.empty()) return true;
    Fields records(f, ',');
    for (std::string_view record; records.Next(record);) {
        Fields fields(record, ';');
        std::string_view one;
        LeftOutDuct duct;
        if (!fields.Next(one) || !Get(one, duct.id) || !fields.Next(one) || !Get(one, duct.parts)) return false;
        while (fields.Next(one)) {
            Single v = 0;
            if (!Get(one, v)) return false;
            duct.values.push_back(v);
        }
        ducts.push_back(std::move(duct));
    }
    return true;
}
template <class T, int Lo, int Hi>
bool Get(std::string_view f, Arr<T, Lo, Hi>& a) {
    Fields fields(f, ',');
    std::string_view one;
    for (int i = Lo; i <= Hi; ++i)
        if (!fields.Next(one) || !Get(one, a[i])) return false;
    // Elements left over fail the reading as too few do, so a dump of an array with other bounds
    // is not taken for this one.
    return fields.AtEnd();
}
template <class T, int R0, int R1, int C0, int C1>
bool Get(std::string_view f, Arr2<T, R0, R1, C0, C1>& a) {
    Fields fields(f, ',');
    std::string_view one;
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c)
            if (!fields.Next(one) || !Get(one, a(r, c))) return false;
    return fields.AtEnd();
}
template <class T, int A1, int B1, int C1>
bool Get(std::string_view f, Arr3<T, A1, B1, C1>& a) {
    Fields fields(f, ',');
    std::string_view one;
    for (int i = 0; i <= A1; ++i)
        for (int j = 0; j <= B1; ++j)
            for (int k = 0; k <= C1; ++k)
                if (!fields.Next(one) || !Get(one, a(i, j, k))) return false;
    return fields.AtEnd();
}

}  // namespace store_dump_detail

// Every member of the store, a line each: "Name=value,value,...".
inline std::string StoreDumpText(const Store& s) {
    std::string out;
    using store_dump_detail::Put;
#define F(name)         \
    out += #name "=";   \
    Put(out, s.name);   \
    out += '\n';
    // Each value is followed by a bare line end; one inside a string is written as %0A, so a
    // member stays on one line.
    TARMELO_STORE_MEMBERS(F)
#undef F
    return out;
}

// Reads a dump back into s, member by member; "" when every member of the
// list was read, else what could not be.
inline std::string ReadStoreDump(const std::string& text, Store& s) {
    // Names and values are views into text, which lives until the return. A name that comes twice
    // keeps its last line, and one not in the member list is ignored.
    std::map<std::string_view, std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        const std::size_t equals = line.find('=');
        // Cut at the first '=', since Put leaves that character as it is inside a string.
        if (equals != std::string_view::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
        at = end + 1;
    }
    std::string failed;
    using store_dump_detail::Get;
#define F(name)                                                                      \
    {                                                                                \
        const auto found = lines.find(#name);                                        \
        bool read = false;                                                           \
        try {                                                                        \
            read = found != lines.end() && Get(found->second, s.name);               \
        } catch (const std::exception&) {                                            \
        }                                                                            \
        if (!read) failed += std::string(failed.empty() ? "" : ", ") + #name;        \
    }
    // Each member is tried by itself: one that is absent, does not read or throws is added to
    // failed, and the rest are still read. After a failure s is therefore a mixture, and a failed
    // member may be partly overwritten.
    TARMELO_STORE_MEMBERS(F)
#undef F
    return failed.empty() ? "" : "the dump does not hold " + failed;
}

}  // namespace tml::testing
