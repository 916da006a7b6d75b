#pragma once
// A value of its own for any member of the store: what a program that worked
// on other projects may hold there, as far from the defaults as a member
// goes. For the tests that go over every member (TARMELO_STORE_MEMBERS).
#include <string>
#include <type_traits>
#include <vector>

#include "model/store.h"

namespace tml::testing {

inline void Poison(Single& v) { v = 4321.5f; }
inline void Poison(std::string& v) { v = "left from before"; }
template <class T>
    requires std::is_integral_v<T>
void Poison(T& v) {
    v = static_cast<T>(77);
}
inline void Poison(DuctDesign& d) {
    d.kept = true;
    d.airKept = true;
    Poison(d.Qinput), Poison(d.Qdry), Poison(d.Fhood), Poison(d.Vslot), Poison(d.Lslot), Poison(d.Hslot),
        Poison(d.Tdb), Poison(d.H2O);
    d.Qinputbasis = 1;
    d.FixedSize = kTrue;
    d.SlotComputedVariable = 1;
}
inline void Poison(DeviceDesign& d) {
    d.kept = true;
    Poison(d.KnownSP), Poison(d.KnownAirflow), Poison(d.KnownDensityFactor), Poison(d.KnownHumidityRatio);
}
inline void Poison(DesignSwitches& d) {
    d.kept = true;
    d.AutomaticDuctSizing = d.UseDampers = d.SetAirflowsAtFanLevel = d.SPAffectsDensity = kTrue;
}
inline void Poison(std::vector<LeftOutDuct>& ducts) {
    ducts.clear();
    for (Int id = 1; id <= kMaxDuctId; ++id) ducts.push_back({id, ~std::uint32_t{0}, std::vector<Single>(40, 4321.5f)});
}
// Each element of an array member of the store, in order.
template <class T, int Lo, int Hi, class F>
void ForEachElement(Arr<T, Lo, Hi>& a, F f) {
    for (int i = Lo; i <= Hi; ++i) f(a[i]);
}
template <class T, int R0, int R1, int C0, int C1, class F>
void ForEachElement(Arr2<T, R0, R1, C0, C1>& a, F f) {
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c) f(a(r, c));
}
template <class T, int A1, int B1, int C1, class F>
void ForEachElement(Arr3<T, A1, B1, C1>& a, F f) {
    for (int i = 0; i <= A1; ++i)
        for (int j = 0; j <= B1; ++j)
            for (int k = 0; k <= C1; ++k) f(a(i, j, k));
}
template <class A>
    requires requires(A& a) { ForEachElement(a, [](auto&) {}); }
void Poison(A& a) {
    ForEachElement(a, [](auto& e) { Poison(e); });
}

}  // namespace tml::testing
