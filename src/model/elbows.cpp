#include "model/elbows.h"

#include "model/store.h"
#include "model/textutil.h"

namespace tml {

namespace {

// 16-bit integer arithmetic: a result outside -32768..32767 is run-time
// error 6, as for every Integer of the store.
Int AddInt(Int a, Int b) { return CInt(double(a) + b); }
Int MulInt(Int a, Int b) { return CInt(double(a) * b); }

}  // namespace

Int FnElbowCount(Int id) {
    Int n = AddInt(g.NEL15[id], g.NEL30[id]);
    n = AddInt(n, g.NEL45[id]);
    n = AddInt(n, g.NEL60[id]);
    n = AddInt(n, g.NEL75[id]);
    return AddInt(n, g.NEL90[id]);
}

Single FnEquivalent90Elbows(Int id) {
    Int degrees = MulInt(15, g.NEL15[id]);
    degrees = AddInt(degrees, MulInt(30, g.NEL30[id]));
    degrees = AddInt(degrees, MulInt(45, g.NEL45[id]));
    degrees = AddInt(degrees, MulInt(60, g.NEL60[id]));
    degrees = AddInt(degrees, MulInt(75, g.NEL75[id]));
    degrees = AddInt(degrees, MulInt(90, g.NEL90[id]));
    return Single(degrees * (1.0 / 90));
}

}  // namespace tml
