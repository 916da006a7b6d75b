// File > Open starts from the store of a program just started. Whatever any
// member of the store held before (each member but the program's own given
// a value of its own, the members added later as well, since the list of
// members is the store's), the project opened is the one a program that
// held nothing opens, every value to the last bit, and its file is the same
// text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "files/projectfile.h"
#include "model/programsown.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

// A value no project gives its member: what a program that worked on other
// projects may hold there, as far from the defaults as a member goes.
void Poison(Single& v) { v = 4321.5f; }
void Poison(std::string& v) { v = "left from before"; }
template <class T>
    requires std::is_integral_v<T>
void Poison(T& v) {
    v = static_cast<T>(77);
}
void Poison(DuctDesign& d) {
    d.kept = true;
    d.airKept = true;
    Poison(d.Qinput), Poison(d.Qdry), Poison(d.Fhood), Poison(d.Vslot), Poison(d.Lslot), Poison(d.Hslot),
        Poison(d.Tdb), Poison(d.H2O);
    d.Qinputbasis = 1;
    d.FixedSize = kTrue;
    d.SlotComputedVariable = 1;
}
void Poison(DeviceDesign& d) {
    d.kept = true;
    Poison(d.KnownSP), Poison(d.KnownAirflow), Poison(d.KnownDensityFactor), Poison(d.KnownHumidityRatio);
}
void Poison(DesignSwitches& d) {
    d.kept = true;
    d.AutomaticDuctSizing = d.UseDampers = d.SetAirflowsAtFanLevel = d.SPAffectsDensity = kTrue;
}
template <class T, int Lo, int Hi>
void Poison(Arr<T, Lo, Hi>& a) {
    for (int i = Lo; i <= Hi; ++i) Poison(a[i]);
}
template <class T, int R0, int R1, int C0, int C1>
void Poison(Arr2<T, R0, R1, C0, C1>& a) {
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c) Poison(a(r, c));
}
template <class T, int A1, int B1, int C1>
void Poison(Arr3<T, A1, B1, C1>& a) {
    for (int i = 0; i <= A1; ++i)
        for (int j = 0; j <= B1; ++j)
            for (int k = 0; k <= C1; ++k) Poison(a(i, j, k));
}

// Every member of the model given a value of its own, but the program's
// own, which stay as the program holds them.
void PoisonEveryMemberOfTheProject() {
    const std::unique_ptr<Store> program = SnapshotStore();
#define TML_POISON(name) Poison(g.name);
    TARMELO_STORE_MEMBERS(TML_POISON)
#undef TML_POISON
    TakeProgramsOwn(g, *program);
}

TEST(OpenStartsFresh, WhateverTheStoreHeldBeforeTheProjectIsTheOneAProgramJustStartedOpens) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    testing::OneSavingMoment oneMoment;
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = testing::SaveProjectKind(kind, folder.dir.string());

        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
        const std::unique_ptr<Store> fresh = SnapshotStore();
        const std::string freshText = ProjectFileItems().text;

        // The other kinds worked on first, then every member of the project
        // given a value no project gives it.
        kind.build();
        PoisonEveryMemberOfTheProject();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
        EXPECT_EQ(testing::ProjectFileDifference(freshText, ProjectFileItems().text), "");
        const std::unique_ptr<Store> opened = SnapshotStore();
        TakeProgramsOwn(*opened, *fresh);
        EXPECT_TRUE(*opened == *fresh) << testing::StoreDifferenceText(*fresh, *opened);
    }
}

}  // namespace
}  // namespace tml
