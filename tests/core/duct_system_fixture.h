#pragma once
// Small hand-built duct systems for the tree, sequencing and layout tests.
#include <gtest/gtest.h>

#include "model/store.h"
#include "support/store_findings.h"

namespace tml::testing {

enum class Entry { b1, coll, b2 };

// Makes `up` flow into `down`, entering it through the given link.
inline void Link(Int up, Int down, Entry entry) {
    g.DownId[up] = down;
    switch (entry) {
        case Entry::b1: g.UPb1[down] = up; break;
        case Entry::coll: g.UPcoll[down] = up; break;
        case Entry::b2: g.UPb2[down] = up; break;
    }
    g.IdInUse[up] = kTrue;
}

// The system the program starts with: hood 10 continues straight into main
// 140; hoods 20, 30 and 40 enter mains 140, 240 and 340 as second branches;
// 140 -> 240 -> 340 -> 630 (air-cleaning device) -> 639 -> 640 -> 641 -> 1000.
inline void BuildStartupSystem() {
    Link(10, 140, Entry::coll);
    Link(20, 140, Entry::b2);
    Link(140, 240, Entry::coll);
    Link(30, 240, Entry::b2);
    Link(240, 340, Entry::coll);
    Link(40, 340, Entry::b2);
    Link(340, 630, Entry::coll);
    Link(630, 639, Entry::coll);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
    g.AirCleanerNo[630] = 1;
    g.RootId = 1000;
}

class DuctSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetUpNameTables();
        SetProgramDefaults();
    }
    // Its systems are linked by hand (Link), each as its test needs.
    StoreCheckOff storeCheckOff;
};

}  // namespace tml::testing
