// The kinds of project, made once for every test program that uses them.
#include "support/project_kinds.h"

namespace tml::testing::kinds_detail {

void Require(bool holds, const std::string& what) {
    if (!holds) throw std::logic_error("project kind: " + what);
}

std::string Text(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool TidyOnLayout(Int id) {
    const std::uint64_t before = FnModelValueVersion();
    g.CurrentId = id;
    MakeListOfAirCleaners();
    SetDuctType(id);
    const std::optional<RuntimeError> unprepared = PrepareProjectInputs();
    RebuildIdGraph();
    if (unprepared) throw *unprepared;
    return FnModelValueVersion() != before;
}

void NumberAndCompute() {
    RebuildIdGraph();
    SequenceAllIds();
    ComputeSystem();
}

void AfterLayoutEdit(const TopologyEdit& edit, const std::string& what) {
    Require(edit.done, what + " refused: " + edit.message);
    RebuildIdGraph();
    TidyOnLayout(g.CurrentId);
    NumberAndCompute();
}

void LayoutInsert(Int active, Int n) {
    g.CurrentId = active;
    AfterLayoutEdit(InsertId(active, n), "insert " + std::to_string(n));
}

void LayoutMakeDevice(Int id) {
    g.CurrentId = id;
    std::string message;
    Require(SetAirCleanerFromCheckBox(true, message), "device " + std::to_string(id) + ": " + message);
    RebuildIdGraph();
    TidyOnLayout(id);
    NumberAndCompute();
}

void LayoutClearDevice(Int id) {
    g.CurrentId = id;
    std::string message;
    Require(!SetAirCleanerFromCheckBox(false, message), "device " + std::to_string(id) + " kept");
    RebuildIdGraph();
    TidyOnLayout(id);
    NumberAndCompute();
}

void ShowOnLayout(Int id) {
    if (TidyOnLayout(id)) NumberAndCompute();
}

void TypeHoodValue(Int id, Int varNo, Single typed) {
    g.CurrentId = id;
    Single value = typed, display = typed;
    AssignValueToVariableNo(varNo, id, value, display);
    if (g.SlotComputedVariable[id] == 0 && value != 0) {
        if (varNo == 311) g.SlotComputedVariable[id] = kSlotVelocity;  // Nslot
        if (varNo == 316) g.SlotComputedVariable[id] = kSlotHeight;    // Lslot
        if (varNo == 321) g.SlotComputedVariable[id] = kSlotLength;    // Hslot
        if (varNo == 309) g.SlotComputedVariable[id] = kSlotHeight;    // Vslot
    }
    if (varNo == 311) g.Nslot[id] = std::trunc(std::fabs(g.Nslot[id]));
    ComputeSlotDimensions(id);
    if (g.Hslot[id] > 0 && g.Lslot[id] > 0 && g.Nslot[id] > 0)
        g.SlotArea[id] = g.Nslot[id] * g.Hslot[id] * g.Lslot[id] / 144;
    ApplySpecifiedHoodStaticPressure(id);
    ComputeSystem();
}

void TypeDeviceValue(int row, int col, const std::string& text) {
    const AirCleanerEntry entry = StoreAirCleanerEntry(row, col, text);
    Require(entry.stored, "device entry \"" + text + "\" in column " + std::to_string(col) + ": " + entry.refusal);
    ComputeSystem();
}

void TypeDeviceKnownValues() {
    TypeDeviceValue(1, kSPfixedColumn, "0.5");
    TypeDeviceValue(1, kSPknownColumn, "2");
    TypeDeviceValue(1, kQknownColumn, "3600");
    TypeDeviceValue(1, kExponentColumn, "1.8");
}

void TypeReading(Int id, int col, const std::string& text) {
    ComputeSystem();
    g.CurrentId = id;
    const MeasuredEntry entry = StoreAcquisitionEntry(id, col, text);
    Require(entry.stored, "reading \"" + text + "\" of duct " + std::to_string(id) + ": " + entry.refusal);
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
    ComputeSystem();
}

void TypeReadingsOnHoodsMainsAndDevice() {
    struct Hood {
        Int id;
        double velocityFactor, spFactor;
    };
    const Hood hoods[] = {{10, 1.08, 1.2}, {20, 0.95, 0.9}, {30, 1.1, 1.1}, {40, 0.9, 1.05}};
    for (const Hood& h : hoods) {
        TypeReading(h.id, kVmeasColumn, Text("%.0f", g.Vint[h.id] * h.velocityFactor));
        TypeReading(h.id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[h.id]) * h.spFactor));
    }
    bool up = true;
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 630}) {
        TypeReading(id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[id]) * (up ? 1.1 : 0.93)));
        up = !up;
    }
}

void TypeReadingsOnHoodsAlone() {
    struct Hood {
        Int id;
        double velocityFactor, spFactor, endFactor;
    };
    const Hood hoods[] = {{10, 1.05, 1.1, 1.1}, {20, 0.95, 0.9, 0.93}, {30, 1.1, 1.05, 1.1}, {40, 0.9, 1.05, 0.93}};
    for (const Hood& h : hoods) {
        TypeReading(h.id, kVmeasColumn, Text("%.0f", g.Vint[h.id] * h.velocityFactor));
        TypeReading(h.id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[h.id]) * h.spFactor));
        TypeReading(h.id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[h.id]) * h.endFactor));
    }
}

void TickUseMeasuredValues() {
    ToggleFlag(0) = kTrue;
    ApplyToggleExclusions();
    ComputeSystem();
}

void PressComputeFcorrNow() {
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    Require(derived.settled, FnCorrectionsNotSettledText(derived));
    ComputeSystem();
}

void SaveAndOpen() {
    static int files = 0;
    const std::string name = "tarmelo-kind-" + std::to_string(::getpid()) + "-" + std::to_string(++files) + ".seg";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    const std::string projectName = g.CurrentFileName;
    const auto recent = g.RecentFiles;
    UserInterface& user = UI();
    InstallUserInterface(nullptr);
    g.CurrentFileName = path.string();
    const bool saved = OpenOrSaveFile(kTrue, path.string(), ".SEG") != 0;
    const bool opened = saved && OpenProjectFile(path.string());
    InstallUserInterface(&user);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    g.CurrentFileName = projectName;
    g.RecentFiles = recent;
    Require(saved && opened, "save and open of " + path.string());
}

void TypeFanTableAndFit() {
    const auto description = [](int row, const char* text) {
        const std::string refusal = StoreFanDescriptionEntry(row, text);
        Require(refusal.empty(), refusal);
    };
    description(3, "20");  // "Fan inlet dia. for table values", in.
    description(5, "24");  // "Wheel dia. for table values", in.
    const auto cell = [](FanTableEntry entry, int row, int col, const std::string& text) {
        Require(StoreTypedFanTableEntry(entry, row, col, text), "fan table entry " + text);
    };
    // Airflows 3000..6000 cfm; static pressures 2, 4 and 6 in. w.g.
    const char* const airflows[] = {"3000", "4000", "5000", "6000"};
    const char* const pressures[] = {"2", "4", "6"};
    const char* const speeds[4][3] = {{"905", "1160", "1385"},
                                      {"1010", "1240", "1450"},
                                      {"1135", "1335", "1525"},
                                      {"1270", "1445", "1615"}};
    const char* const powers[4][3] = {{"1.6", "2.8", "4.1"},
                                      {"2.2", "3.7", "5.3"},
                                      {"2.9", "4.7", "6.6"},
                                      {"3.8", "5.9", "8.1"}};
    for (int c = 1; c <= 3; ++c) cell(FanTableEntry::staticPressure, 0, c, pressures[c - 1]);
    for (int r = 1; r <= 4; ++r) {
        cell(FanTableEntry::airflow, r, 0, airflows[r - 1]);
        for (int c = 1; c <= 3; ++c) {
            cell(FanTableEntry::speed, r, c, speeds[r - 1][c - 1]);
            cell(FanTableEntry::power, r, c, powers[r - 1][c - 1]);
        }
    }
    CompleteFanTable();
    KeepFanWheelDiametersInRange();
    ComputeSystem();
    const FanPrediction prediction = FnFanPrediction();
    Require(prediction.fit == FanFitStatus::fitted, "fan table fit: " + FnFanFitProblemText(prediction.fit));
}

}  // namespace tml::testing::kinds_detail

namespace tml::testing {

void ComputeAsFarAsItGoes() {
    try {
        ComputeSystem();
    } catch (const RuntimeError&) {
    }
}

const std::vector<ProjectKind>& ProjectKinds() {
    using namespace kinds_detail;
    static const std::vector<ProjectKind> kinds = {
        {"start-up", [] { BuildStartUpSystem(); }, true, false, false},
        // Hood 10 made a slot hood on the hood screen: the slot length typed
        // first (the slot height is derived from the airflow), then two slots.
        {"slot hood",
         [] {
             BuildStartUpSystem();
             TypeHoodValue(10, 316, 24);
             TypeHoodValue(10, 311, 2);
         },
         true, false, false},
        // Device 630 with its known relationship typed, "Input values of T
        // and w" ticked and the exit temperature and humidity ratio typed.
        {"device T and w",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
             SetAirCleanerFixTandW(630, true);
             TypeDeviceValue(1, kTexitColumn, "95");
             TypeDeviceValue(1, kWexitColumn, "0.02");
         },
         true, false, false},
        // Device 630 with its known relationship typed, the exit air that of
        // its inlet.
        {"device",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan (641 -> 90 -> 91 ->
        // root), 90 ticked "Is an air-cleaner".
        {"device after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             LayoutMakeDevice(90);
         },
         true, false, false},
        // On the layout: 90 inserted after the fan (641 -> 90 -> root) and
        // ticked "Is an air-cleaner": a device ends the discharge side.
        {"device ending the discharge side",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutMakeDevice(90);
         },
         true, false, false},
        // The layout showing device 630 (its refresh fills what the device
        // and its neighbours lack), after the device was given a length,
        // roughness and elbow coefficient as a duct's are stored: values a
        // device cannot use.
        {"device given a length, roughness and elbow coefficient",
         [] {
             BuildStartUpSystem();
             for (const auto& [varNo, typed] : {std::pair<Int, Single>{317, 12.5f}, {330, 0.0009f}, {318, 0.33f}}) {
                 Single value = typed, display = typed;
                 AssignValueToVariableNo(varNo, 630, value, display);
             }
             ShowOnLayout(630);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan, 90 ticked "Is an
        // air-cleaner" (it takes slot 2), then 630's box cleared: slot 1 is
        // free and keeps the data of the device that had it.
        {"device after the fan, the first device removed",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             LayoutMakeDevice(90);
             LayoutClearDevice(630);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan, then 91's
        // diameter stepped down twice with the size items of the duct's menu
        // (which freeze it): the discharge side ends in a duct of another
        // size, with the transition into it.
        {"duct of another size after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             for (int step = 0; step < 2; ++step) {
                 ChooseDuctSize(91, 1);
                 ComputeSystem();
             }
         },
         true, false, false},
        // On the layout: Chop 10, the hood that continues main 140 straight;
        // its other hood 20 is left entering 140 as its only (branch) duct.
        {"main left with a sole branch",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 10;
             AfterLayoutEdit(ChopId(10), "chop 10");
         },
         true, false, false},
        // On the layout: Chop 340 (the device's inlet main with everything
        // upstream of it); 630 is left with no duct upstream, a hood end,
        // and the layout shows it active (its refresh gives the new hood end
        // its input airflow).
        {"device with its inlet chopped",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 340;
             AfterLayoutEdit(ChopId(340), "chop 340");
             ShowOnLayout(g.CurrentId);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan (641 -> 90 -> 91 -> root).
        {"ducts after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
         },
         true, false, false},
        // Readings typed on the data-acquisition screen, then the toggles'
        // "Use measured values to model system": no correction factors yet.
        {"measured",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             TickUseMeasuredValues();
         },
         true, true, false},
        // Readings typed, then "Compute Fcorr values now" pressed: saved as
        // the button leaves it, the factors still being derived.
        {"measured and Fcorr",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
         },
         true, true, false},
        // The same after the measured-data screens' tick has ended the
        // derivation: the factors model the installed system.
        {"measured and Fcorr, derivation ended",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
             MeasuredModeTick();
             ComputeSystem();
         },
         true, true, false},
        // Readings typed on the hoods alone, "Compute Fcorr values now"
        // pressed and the derivation ended by the measured-data screens'
        // tick: the mains' pressures are the model's.
        {"measured at the hoods alone, Fcorr derived",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsAlone();
             PressComputeFcorrNow();
             MeasuredModeTick();
             ComputeSystem();
         },
         true, true, false},
        // Readings typed, "Use measured values to model system" ticked, then
        // the schematic's "Diameter choices" item switching automatic sizing
        // on, which it does whatever the mode, and the refresh after it.
        {"measured, sizing switched on",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             TickUseMeasuredValues();
             ToggleBoolean(g.AutomaticDuctSizing);
             ComputeSystem();
         },
         true, true, false},
        // Units > S.I., then duct 20's length typed as 6 m.
        {"S.I.",
         [] {
             BuildStartUpSystem();
             SetUnitSystem(true);
             Single value = 0, display = 6;
             g.CurrentId = 20;
             AssignValueToVariableNo(317, 20, value, display);
             ComputeSystem();
         },
         true, false, true},
        // An altitude no entry takes (a file written by hand or by another
        // version): the recompute raises (the barometric pressure overflows).
        {"recompute raises",
         [] {
             BuildStartUpSystem();
             g.Altitude = -1e30f;
             ComputeAsFarAsItGoes();
         },
         false, false, false},
        // A length no entry takes: the friction overflows without an error,
        // the results are no numbers.
        {"results not numbers",
         [] {
             BuildStartUpSystem();
             g.Length[140] = 3e38f;
             ComputeAsFarAsItGoes();
         },
         false, false, false},
        // The schematic's duct menu on hood 20: "Damper completely shut; no
        // airflow through this duct", and the schematic's recompute. The
        // project file has no place for it.
        {"a damper shut",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 20;
             ToggleDamperShut(20);
             ComputeSystem();
         },
         true, false, false},
        // On the layout: 652 inserted upstream of the fan inlet (630 -> 652
        // -> 639) and ticked "Is an air-cleaner": the device 630 discharges
        // into another device.
        {"two devices in a row",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanInletId, 652);
             LayoutMakeDevice(652);
         },
         true, false, false},
        // "measured and Fcorr" saved while the factors are still derived,
        // opened through File > Open and shown on the layout, whose refresh
        // tidies the fan inlet and its neighbours.
        {"a file saved while factors are derived, opened on the layout screen",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
             SaveAndOpen();
             ShowOnLayout(kFanInletId);
         },
         true, true, false},
        // A vendor's fan table typed on the fan tables screen and the line
        // fitted to it taken as the fan's: the fan's speed follows the system.
        {"fan fitted from a table",
         [] {
             BuildStartUpSystem();
             TypeFanTableAndFit();
         },
         true, false, false},
    };
    return kinds;
}

bool OpenShutDampers() {
    bool any = false;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.DamperShut[id] != 0) {
            g.DamperShut[id] = kFalse;
            any = true;
        }
    return any;
}

const ProjectKind& ProjectKindNamed(const std::string& name) {
    for (const ProjectKind& k : ProjectKinds())
        if (name == k.name) return k;
    throw std::logic_error("no project kind " + name);
}

std::string PlainTestName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string ProjectKindPlainName(const ProjectKind& kind) { return PlainTestName(kind.name); }

std::vector<std::string> ProjectFilesOfTheSuite() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TARMELO_TEST_PROJECTS))
        if (entry.path().extension() == ".seg")
            files.push_back(std::filesystem::relative(entry.path(), TARMELO_TEST_PROJECTS).string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string CopyOfSuiteFile(const std::string& file, const std::string& folder) {
    const std::filesystem::path source = std::filesystem::path(TARMELO_TEST_PROJECTS) / file;
    for (const auto& beside : std::filesystem::directory_iterator(source.parent_path()))
        if (beside.path().extension() == ".dia")
            std::filesystem::copy_file(beside.path(), std::filesystem::path(folder) / beside.path().filename());
    const std::filesystem::path copy = std::filesystem::path(folder) / source.filename();
    std::filesystem::copy_file(source, copy);
    return copy.string();
}

bool TypeInDuctTable(InputTableKind kind, Int varNo, Int id, Single typed) {
    const Flag si = g.SIUnits;
    g.SIUnits = kFalse;
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(typed));
    int col = 0;
    while (col < InputTableColumnCount(kind) && FnInputTableColumn(kind, col).variableNo != varNo) ++col;
    kinds_detail::Require(col < InputTableColumnCount(kind), "no column of variable " + std::to_string(varNo));
    const bool stored = StoreInputTableEdit(kind, id, col, text).stored;
    g.SIUnits = si;
    return stored;
}

void EndTheModesAsTheMeasuredScreenDoes() {
    if (g.ComputeFcorrNow != 0) {
        MeasuredModeTick();
        ComputeAsFarAsItGoes();
    }
    if (g.UseMeasuredValues != 0) {
        SetMeasuredValuesMode(false);
        ComputeAsFarAsItGoes();
    }
}

void StartProgramHoldingNothing() {
    const std::string programFolder = g.ProgramFolder;
    ResetStore();
    g.ProgramFolder = programFolder;
    SetProgramDefaults();
    SetDefaultDiameterList();
    SetUpNameTables();
}

void WorkOnTheProject() {
    using namespace kinds_detail;
    const auto step = [](const std::function<void()>& doing) {
        try {
            doing();
        } catch (const RuntimeError&) {
            // the screen's trap tells it; the model stays as far as it came
        } catch (const std::logic_error&) {
            // refused as the screen refuses it
        }
    };
    std::vector<Int> hoods;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && g.DownId[id] != 0 && !FnHasUpstream(id)) hoods.push_back(id);
    UserInterface& user = UI();
    InstallUserInterface(nullptr);  // what the screens tell on the way is not the test's
    if (!hoods.empty()) {
        const Int hood = hoods.front();
        step([hood] {
            const Single was = g.MeasSPend[hood];
            if (was == 0) {
                TypeReading(hood, kVmeasColumn, "4000");
                TypeReading(hood, kSPhColumn, "1.9");
            }
            TypeReading(hood, kSPendColumn, Text("%.2f", std::fabs(was) * 1.3 + 0.5));
            ComputeCorrectionFactorsNow();
            ComputeSystem();
            if (was != 0) {
                TypeReading(hood, kSPendColumn, Text("%.9g", std::fabs(was)));
                ComputeCorrectionFactorsNow();
                ComputeSystem();
            }
        });
    }
    step([] { TypeFanTableAndFit(); });
    step([] {
        ImportFanTableFile(TARMELO_TEST_PROJECTS "/history/vendor_table_24in.csv");
        ComputeSystem();
    });
    if (hoods.size() > 1) {
        step([&hoods] {
            g.CurrentId = hoods[1];
            ToggleDamperShut(hoods[1]);
            ComputeSystem();
        });
    }
    step([] {
        SetUnitSystem(true);
        ComputeSystem();
    });
    step([] {
        SetUnitSystem(false);
        ComputeSystem();
    });
    if (g.IdInUse[90] == 0) {
        step([] { LayoutInsert(kFanOutletId, 90); });
        // Taken out again on the schematic (the layout excises a duct only
        // where a transition follows it).
        step([] {
            g.CurrentId = 90;
            AfterLayoutEdit(DisconnectId(90), "disconnect 90");
        });
    }
    constexpr int kLength = 29, kMinimumAirflow = 11, kDiameter = 5;
    const auto type = [&step](Int id, int col, const char* text) {
        step([=] {
            StoreInputTableEdit(InputTableKind::QuickInputs, id, col, text);
            ComputeSystem();
        });
    };
    if (g.IdInUse[140] != 0) type(140, kLength, "33");
    if (!hoods.empty()) type(hoods.back(), kMinimumAirflow, "777");
    if (g.IdInUse[240] != 0) type(240, kDiameter, "9");
    step([] {
        g.Altitude = 1500;
        ComputeBarometricPressure();
        ComputeSystem();
    });
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tarmelo-worked-on-" + std::to_string(::getpid()) + ".seg")).string();
    const std::string projectName = g.CurrentFileName;
    g.CurrentFileName = path;
    step([&path] { OpenOrSaveFile(kTrue, path, ".SEG"); });
    InstallUserInterface(&user);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::vector<ProgramBefore> ProgramsBefore(const ProjectKind& kind) {
    const std::vector<ProjectKind>& kinds = ProjectKinds();
    std::size_t next = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (&kinds[i] == &kind) next = (i + 1) % kinds.size();
    const ProjectKind& other = kinds[next];
    return {{"a program that held nothing before", [] { StartProgramHoldingNothing(); }},
            {std::string("a program that held the kind \"") + other.name + "\"", [&other] { other.build(); }},
            {std::string("a program where the kind \"") + other.name + "\" was worked on",
             [&other] {
                 other.build();
                 WorkOnTheProject();
             }}};
}

void StartADerivation() {
    using namespace kinds_detail;
    if (OpenShutDampers()) ComputeSystem();
    if (g.ComputeFcorrNow != 0) return;
    std::vector<Int> hoods;
    for (Int id = 1; id < kFanInletId; ++id)
        if (g.IdInUse[id] && FnIsBranchEntry(id)) hoods.push_back(id);
    bool up = true;
    for (Int id : hoods) {
        TypeReading(id, kVmeasColumn, Text("%.0f", g.Vint[id] * (up ? 1.05 : 0.95)));
        TypeReading(id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[id]) * (up ? 1.1 : 0.9)));
        TypeReading(id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[id]) * (up ? 1.1 : 0.93)));
        up = !up;
    }
    PressComputeFcorrNow();
}

std::string SaveProjectKind(const ProjectKind& kind, const std::string& folder) {
    kind.build();
    const std::string path = folder + "/" + ProjectKindFileName(kind);
    g.CurrentFileName = path;
    kinds_detail::Require(OpenOrSaveFile(kTrue, path, ".SEG") != 0, std::string("save of ") + kind.name);
    g.FileSaved = kTrue;
    return path;
}

}  // namespace tml::testing
