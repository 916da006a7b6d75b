#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "engine/clones.h"
#include "engine/hoods.h"
#include "engine/layoutedits.h"
#include "engine/plenum.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/itemcodec.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "engine/generator.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "duct_system_fixture.h"
#include "support/fake_ui.h"
#include "support/run_time_error.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;

using testing::Entry;
using testing::Link;

// last -> 639 -> 640 -> 641 -> root, all entering collinearly.
void LinkFanChain(Int last) {
    Link(last, 639, Entry::coll);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
}

// ---- A small system ----
//
//   10 (hood) --- branch ---+
//                           140 -- 630 (device) -- 639 -- 640 -- 641 -- root
//   20 (hood) --- collinear -+
void BuildSmallSystem() {
    Link(10, 140, Entry::b1);
    Link(20, 140, Entry::coll);
    Link(140, 630, Entry::coll);
    LinkFanChain(630);
    g.LastMainId = 641;
    g.DuctType[630] = 9;
    g.AirCleanerNo[630] = 1;
    g.AirCleanerIdBySlot[1] = 630;
    RebuildIdGraph();
}

const Int kSmallIds[] = {10, 20, 140, 630, 639, 640, 641};

class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
    }

    std::string Path(const std::string& name) const { return folder.Path(name); }

    // Saves the model and returns the file's text.
    std::string Save(const std::string& name = "plant.seg") {
        EXPECT_TRUE(OpenOrSaveFile(kTrue, Path(name), ".SEG"));
        return ReadWholeFile(Path(name));
    }
    // Writes text as a project file and opens it into a store holding the
    // program defaults only, as the open command leaves it before reading.
    bool OpenText(const std::string& text, bool freshStore = true) {
        std::ofstream(Path("in.seg"), std::ios::binary) << text;
        if (freshStore) {
            ResetStore();
            SetProgramDefaults();
        }
        return OpenOrSaveFile(kFalse, Path("in.seg"), ".SEG");
    }

    FakeUi ui;
    testing::TempFolder folder;
};

using testing::TempFolder;
constexpr auto SplitLines = &TempFolder::SplitLines;

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// ---- Layout and encoding ----

TEST_F(ProjectFile, HeaderRecordsAndLineEnds) {
    // In-use IDs 5, 639, 640, 641: four records in that order, 53 lines each.
    LinkFanChain(5);
    RebuildIdGraph();
    SetDefaultDiameterList();  // the list the file names none of gives back
    const std::string text = Save();
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    std::size_t bareLf = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bareLf;
    EXPECT_EQ(bareLf, 0u);

    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 1u + 3 + 22 + 13 + 4 * 53);
    EXPECT_EQ(lines[0], "\"TarmeloVer=\",8.23,\"MaxId=\",1001");
    EXPECT_EQ(lines[4], "\"a\",0");
    EXPECT_EQ(lines[26], "\"No collectors= \",0");
    EXPECT_EQ(lines[27], "1,0,0,0,0,0,0,0,0,\"\\\",\"\\\"");
    EXPECT_EQ(lines[37], "\"start run arrays\"");
    const Int ids[] = {5, 639, 640, 641};
    for (int r = 0; r < 4; ++r) {
        const std::size_t first = 39 + static_cast<std::size_t>(r) * 53;
        const std::string id = std::to_string(ids[r]);
        EXPECT_EQ(lines[first], "\"airflow\"");
        EXPECT_EQ(lines[first + 1], "\"ID= \"," + id + ",\"  Seq= \"," + id);
        EXPECT_EQ(lines[first + 26], id + ",\"fd=\",0,,0");
        EXPECT_EQ(lines[first + 52], id + ",\"measured: l\",0,0,0,0,0");
    }
    EXPECT_EQ(ui.lastMessage(), "File saved: " + Path("plant.seg"));

    // The date stamp of the save: month-day-year, two blanks, 24-hour time.
    EXPECT_TRUE(std::regex_match(g.LastSavedDate, std::regex(R"(\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d)")))
        << g.LastSavedDate;
}

TEST_F(ProjectFile, FileWithLineFeedsOnlyReadsTheSame) {
    BuildSmallSystem();
    g.Qdry[10] = 812.5f;
    g.Comment[20] = "bench grinder";
    std::string text = Save();
    std::string lfOnly;
    for (char c : text)
        if (c != '\r') lfOnly += c;
    ASSERT_TRUE(OpenText(lfOnly));
    EXPECT_EQ(g.Qdry[10], 812.5f);
    EXPECT_EQ(g.Comment[20], "bench grinder");
    EXPECT_EQ(ui.lastMessage(), "File opened: " + Path("in.seg"));
}

// The written layout, item by item. Each value is named after its place:
// line L, item k holds L.k (a Single) or L*10+k (an Integer), so a field
// written in the wrong place shows in the text.
TEST_F(ProjectFile, DuctRecordLayout) {
    const Int id = 7;
    g.IdInUse[id] = kTrue;
    g.Qdry[id] = 3.1f, g.Qint[id] = 3.2f, g.Qinput[id] = 3.3f, g.Qvar303[id] = 3.4f, g.Qfinal[id] = 3.5f;
    g.Qinputbasis[id] = 36;
    g.HoodType[id] = 41, g.RecommendedVelocity[id] = 4.2f, g.RecommendedQ[id] = 4.3f;
    g.ProximityLevel[id] = 51, g.HazardLevel[id] = 52, g.DisturbanceLevel[id] = 53, g.CrossDraftLevel[id] = 54;
    g.SourceHeightAboveSurface[id] = 6.1f, g.FlangeWidth[id] = 6.2f, g.HoodFaceHeight[id] = 6.3f;
    g.HoodFaceWidth[id] = 6.4f, g.HoodDepth[id] = 6.5f, g.CaptureDistanceX[id] = 6.6f, g.CaptureDistanceY[id] = 6.7f;
    g.SourceHeight[id] = 7.1f, g.SourceWidth[id] = 7.2f, g.SourceDepth[id] = 7.3f;
    g.Vt[id] = 9.1f, g.Vint[id] = 9.2f, g.VP[id] = 9.3f;
    g.Tdb[id] = 11.1f, g.H2O[id] = 11.2f, g.DenF[id] = 11.3f, g.PressureRatio[id] = 11.4f, g.RelHum[id] = 11.5f;
    g.UPcoll[id] = 131, g.UPb1[id] = 132, g.UPb2[id] = 133, g.DownId[id] = 134, g.DuctDirection[id] = 135;
    g.SequenceList[id] = 142, g.SequenceNo[id] = 143;
    g.DuctEndX[id] = 151, g.DuctEndY[id] = 152, g.DuctStartX[id] = 153, g.DuctStartY[id] = 154;
    g.Dia[id] = 18.1f, g.Width[id] = 18.2f, g.Shape[id] = 183, g.Ga[id] = 184, g.Area[id] = 18.5f;
    g.EffectiveDiameter[id] = 18.6f;
    g.FixedSize[id] = 191;
    g.Fhood[id] = 21.1f, g.Roughness[id] = 21.2f, g.Length[id] = 21.3f;
    g.Fel[id] = 22.1f, g.NEL15[id] = 223, g.NEL30[id] = 224, g.NEL45[id] = 225;
    g.SlotComputedVariable[id] = 231, g.SlotArea[id] = 23.2f, g.Fslot[id] = 23.3f, g.Vslot[id] = 23.4f;
    g.Nslot[id] = 23.5f, g.Lslot[id] = 23.6f, g.Hslot[id] = 23.7f;
    g.NEL60[id] = 241, g.NEL75[id] = 242, g.NEL90[id] = 243;
    g.Ftransition[id] = 25.1f, g.TaperAngle[id] = 25.2f;
    g.Fmisc[id] = 26.1f, g.FentryJunction[id] = 26.2f, g.LateralAngle[id] = 26.3f, g.EntryAngle[id] = 26.4f;
    g.FcorEntr[id] = 26.5f, g.Fcorr[id] = 26.6f;
    g.Ff[id] = 27.1f, g.SumCF[id] = 27.3f;
    g.DamperOrBoosterState[id] = 281, g.DamperCoefficient[id] = 28.2f, g.ReservedBalC3[id] = 283;
    g.SPvar337[id] = 30.1f, g.SPJ[id] = 30.4f, g.SPfixed[id] = 30.5f, g.DuctSP[id] = 30.6f;
    g.JunctionSP[id] = 30.7f, g.SPslot[id] = 30.9f, g.SPrun[id] = 30.11f;
    g.DamperSP[id] = 31.1f, g.MeasSPh[id] = 35.1f, g.MeasSPend[id] = 35.3f, g.Vmeas[id] = 35.4f;
    g.Comment[id] = "comment", g.TakeoffDiameter[id] = 32.3f, g.TakeoffVelocity[id] = 32.4f;
    g.CloneMaster[id] = 332;
    g.MeasImportExtra7[id] = 34.1f, g.MeasHumRat[id] = 34.2f, g.MeasTdb[id] = 34.4f;
    for (int t = 1; t <= 2; ++t) {
        for (int k = 1; k <= 5; ++k) {
            g.VPTraverse(id, t, k) = 34 + 2 * t + static_cast<float>(k) / 10;      // lines 36, 38
            g.VPTraverse(id, t, k + 5) = 35 + 2 * t + static_cast<float>(k) / 10;  // lines 37, 39
        }
        g.VPcl(id, t) = 34 + 2 * t + 0.6f;
    }
    g.ObsXh[id] = 40.1f, g.ObsXmid[id] = 40.2f, g.ObsXend[id] = 40.3f, g.ObsXrun[id] = 40.4f;

    const auto lines = SplitLines(Save());
    ASSERT_EQ(lines.size(), 39u + 53);
    const std::vector<std::string> expected = {
        R"("airflow")",
        R"("ID= ",7,"  Seq= ",7)",
        R"(7,"QT=",3.1,3.2,3.3,3.4,3.5,36)",
        R"(7,"Hood recom",41,4.2,4.3,0,"/","/")",
        R"(7,"Conditions",51,52,53,54,0)",
        R"(7,"Dimension",6.1,6.2,6.3,6.4,6.5,6.6,6.7,0,0)",
        R"(7,"Source",7.1,7.2,7.3,0,0,0,0)",
        R"(7,"future stuff",0,0,0,0,0,"/","/")",
        R"(7,"VT=",9.1,9.2,9.3,0,0)",
        R"("density and environment")",
        R"(7,"T=",11.1,11.2,11.3,11.4,11.5,0)",
        R"("connections")",
        R"(7,"CL=",131,132,133,134,135,0)",
        R"(7,"DuctT=",0,142,143,0,0)",
        R"(7,"BegHorPos=",151,152,153,154,0)",
        R"(7,"aa",0,0,0,0)",
        R"("duct dimensions, shape and gauge")",
        R"(7,"d=",18.1,18.2,183,184,18.5,18.6)",
        R"(7,"bb",191,0,0,0)",
        R"("coefficients")",
        R"(7,"Fh=",21.1,21.2,21.3,28.2)",
        R"(7,"Fel=",22.1,0,223,224,225)",
        R"(7,231,23.2,23.3,23.4,23.5,23.6,23.7)",
        R"(7,"cc",241,242,243,0)",
        R"(7,"Tap=",25.1,25.2)",
        R"(7,"Fm=",26.1,26.2,26.3,26.4,26.5,26.6)",
        R"(7,"fd=",27.1,,27.3)",
        R"(7,"BalC=",281,28.2,283)",
        R"("pressures")",
        R"(7,"SPvp=",30.1,0,0,30.4,30.5,30.6,30.7,0,30.9,30.11)",
        R"(7,"BG=",31.1,35.1,35.3,35.4)",
        R"(7,"Desc=","comment","/",32.3,32.4,"/")",
        R"(7,"dd",0,332,0,0,0)",
        R"(7,34.1,34.2,0,34.4,0,0,0,0)",
        R"(7,35.1,0,35.3,35.4,0)",
        R"(7,36.1,36.2,36.3,36.4,36.5,36.6)",
        R"(7,37.1,37.2,37.3,37.4,37.5)",
        R"(7,38.1,38.2,38.3,38.4,38.5,38.6)",
        R"(7,39.1,39.2,39.3,39.4,39.5)",
        R"(7,"X-values",40.1,40.2,40.3,40.4,"/")",
        R"(7,"measured: a",0,0,0,0,0,0,0)",
        R"(7,"measured: b",0,0,0,0,0)",
        R"(7,"measured: c",0,0,0,0,0)",
        R"(7,"measured: d",0,0,0,0,0)",
        R"(7,"measured: -",0,0,0,0,0)",
        R"(7,"measured: e",0,0,0,0,0,0,0)",
        R"(7,"measured: f",0,0,0,0,0)",
        R"(7,"measured: g",0,0,0,0,0)",
        R"(7,"measured: h",0,0,0,0,0)",
        R"(7,"measured: i",0,0,0,0,0,0,0)",
        R"(7,"measured: j",0,0,0,0,0)",
        R"(7,"measured: k",0,0,0,0,0)",
        R"(7,"measured: l",0,0,0,0,0)",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[39 + i], expected[i]) << "record line " << i + 1;
}

TEST_F(ProjectFile, GeneralAndAirCleanerLayout) {
    for (int i = 0; i <= 20; ++i) g.ProjectInfo[i] = "p" + std::to_string(i);
    g.DiameterListFileName = "list.dia";
    g.ReservedA1 = 11;
    g.AutomaticDuctSizing = 21, g.ReservedB2 = 22, g.ComputeFcorrNow = 23, g.UseMeasuredValues = 24;
    g.SIUnits = 31, g.UseDampers = 32, g.UseVerySmallDiameters = 33, g.ReservedC4 = 34;
    g.SPAffectsDensity = 42, g.TargetVelocityChangesWithDensity = 43, g.SPendForDensity = 44;
    g.MoreDecimalsForSmallSI = 52, g.JunctionMethodOwn = 53, g.Qexponent = 5.4f;
    g.DefaultGauge = 61, g.GaugeReducesDiameter = 62;
    g.ReservedG1 = 71;
    g.FanElbowHasVanes = 81, g.FanBlastRatio = 8.2f, g.FanInletElbowTurn = 83, g.FanOutletElbowTurn = 84;
    g.ImportedMeasFilePath = "m.txs";
    g.Altitude = 9.1f, g.NegativePressureInBuilding = 9.2f, g.BarometricPressureMmHg = 9.3f;
    g.FanInletStraightLength = 9.4f, g.FanOutletStraightLength = 9.5f, g.FanInletCondition = 96;
    g.FanOutletCondition = 97, g.FanInletElbowRD = 9.8f, g.FanInletElbowSections = 9.9f;
    g.DefaultMinimumAirflow = 10.1f, g.Vt[0] = 10.2f, g.Roughness[0] = 10.3f, g.Tdb[0] = 10.4f;
    g.H2O[0] = 10.5f, g.RelHum[0] = 10.6f;
    g.Fel[0] = 11.1f, g.ReservedK2 = 11.2f, g.Fhood[0] = 11.3f;
    g.DefaultLateralAngle = 12.1f, g.NumberDiaOfFrictionUpstream = 12.2f;
    g.NumberDiaOfFrictionDownstreamFromHoods = 12.3f, g.ReservedL4 = 12.4f;
    g.Finlet = 13.1f, g.Foutlet = 13.2f;
    g.ReservedN1 = 14.1f, g.ReservedN2 = 14.2f, g.ReservedN4 = 14.4f, g.ReservedN5 = 14.5f;
    g.FanInterceptUsed = 14.6f, g.FanSlopeUsed = 14.7f, g.FanRpmWillUse = 14.8f, g.SetAirflowsAtFanLevel = 149;
    g.UseFanCoefficients = 1410, g.FanWheelDiameterWillUse = 14.11f;
    g.ReservedO1 = 151, g.PlenumDiameter = 15.2f, g.PlenumWidth = 15.3f, g.PlenumShape = 154;
    g.LastMainId = 165;
    // A count the model holds from before: the file writes that of the
    // devices it lists.
    g.NumberOfAirCleaners = 171;
    for (int i = 0; i <= 5; ++i) g.BranchMasters[i] = static_cast<Int>(180 + i);
    for (int i = 0; i <= 5; ++i) g.SubmainMasters[i] = static_cast<Int>(190 + i);
    // One device (fed by 340) in slot 2; slot 1 names an ID that is not in
    // use and still holds the data of the device that had it; slot 3 is free
    // with data left in it.
    g.IdInUse[340] = kTrue;
    g.DownId[340] = 630;
    g.UPcoll[630] = 340;
    g.IdInUse[630] = kTrue;
    g.DownId[630] = 639;
    g.UPcoll[639] = 630;
    g.DuctType[630] = 9;
    g.AirCleanerNo[630] = 2;
    g.AirCleanerIdBySlot[1] = 77;
    g.AirCleanerKnownSP[1] = 1.3f, g.AirCleanerKnownAirflow[1] = 1.4f, g.AirCleanerExponent[1] = 2;
    g.AirCleanerIdBySlot[2] = 630;
    g.AirCleanerKnownSP[2] = 2.3f, g.AirCleanerKnownAirflow[2] = 2.4f, g.AirCleanerFixTandW[2] = 25;
    g.AirCleanerExponent[2] = 2.6f, g.AirCleanerKnownDensityFactor[2] = 2.7f;
    g.AirCleanerKnownHumidityRatio[2] = 2.8f, g.AirCleanerSPfixed[2] = 2.9f;
    g.AirCleanerKnownAirflow[3] = 3627.658f, g.AirCleanerKnownDensityFactor[3] = 0.99f;

    const auto lines = SplitLines(Save());
    const std::vector<std::string> expected = {
        R"("TarmeloVer=",8.23,"MaxId=",1001)",
        R"("","p0","p1","p2","p3","p4","p5","p6","p7","p8","p9")",
        R"("","p10","p11","p12","p13","p14","p15","p16","p17","p18","p19","p20","","list.dia","","","")",
        R"("","","","",")" + g.LastSavedDate + "\"",
        R"("a",11)",
        R"("b",21,22,23,24)",
        R"("c",31,32,33,34)",
        R"("d",0,42,43,44,0)",
        R"("e",0,52,-1,5.4)",
        R"("Gauge at 6=",61,62,0,0)",
        R"("g Fix Q=",71,0,0,0,0,0,0,0,0)",
        R"("h dummies=",81,8.2,83,84,"...","m.txs","...","...","...")",
        R"("i  Alt=",9.1,9.2,9.3,9.4,9.5,96,97,9.8,9.9)",
        R"("j",10.1,10.2,10.3,10.4,10.5,10.6)",
        R"("k",11.1,11.2,11.3,0,0)",
        R"("L",12.1,12.2,12.3,12.4)",
        R"("m",13.1,13.2,0)",
        R"("n",14.1,14.2,0,14.4,14.5,14.6,14.7,14.8,149,1410,14.11)",
        R"("o Plenum ",151,15.2,15.3,154,0,0,0,0,0,0)",
        R"("Fan=",0,0,0,0,0,165)",
        R"("No coll=",1,0,0,0,0,0,"...","end of this")",
        R"("BranchMasters= ",180,181,182,183,184,185,0,0,0,0,0)",
        R"("SubmainMasters= ",190,191,192,193,194,195,0,0,0,0,0)",
        R"("unused ",0,0,0,0,0)",
        R"("unused ",0,0,0,0,0)",
        R"("unused ",0,0,0,0,0)",
        R"("No collectors= ",0)",
        // The devices from the first line on, as the reader packs them;
        // a line of no device carries nothing.
        R"(1,630,2.3,2.4,25,2.6,2.7,2.8,2.9,"\","\")",
        R"(2,0,0,0,0,0,0,0,0,"\","\")",
        R"(3,0,0,0,0,0,0,0,0,"\","\")",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines[37], R"("start run arrays")");
    EXPECT_EQ(lines[38], R"("..","..","..","..","..","..","..","..","..","..","..","end of this")");
    // The template's temperature and humidity become the defaults.
    EXPECT_EQ(g.DefaultTemperature, 10.4f);
    EXPECT_EQ(g.DefaultHumidityRatio, 10.5f);
}

// ---- Save, then read into a cleared store ----

template <class T>
struct DuctField {
    const char* name;
    T& (*at)(Store& s, int id);
};
template <class T>
struct SystemField {
    const char* name;
    T& (*at)(Store& s);
};

#define TML_DUCT(T, f) DuctField<T>{#f, [](Store& s, int id) -> T& { return s.f[id]; }}
#define TML_SYS(T, f) SystemField<T>{#f, [](Store& s) -> T& { return s.f; }}

// Every per-duct value the record carries and gives back as written. The
// links come from the fixture; the slot area, velocity and pressure and the
// hood-filter flag are derived again on reading (tested below).
const DuctField<Single> kDuctSingles[] = {
    TML_DUCT(Single, Qdry), TML_DUCT(Single, Qint), TML_DUCT(Single, Qinput), TML_DUCT(Single, Qvar303),
    TML_DUCT(Single, Qfinal), TML_DUCT(Single, RecommendedVelocity), TML_DUCT(Single, RecommendedQ),
    TML_DUCT(Single, SourceHeightAboveSurface), TML_DUCT(Single, FlangeWidth),
    TML_DUCT(Single, HoodFaceHeight), TML_DUCT(Single, HoodFaceWidth), TML_DUCT(Single, HoodDepth),
    TML_DUCT(Single, CaptureDistanceX), TML_DUCT(Single, CaptureDistanceY), TML_DUCT(Single, SourceHeight),
    TML_DUCT(Single, SourceWidth), TML_DUCT(Single, SourceDepth), TML_DUCT(Single, Vt),
    TML_DUCT(Single, Vint), TML_DUCT(Single, VP), TML_DUCT(Single, Tdb), TML_DUCT(Single, H2O),
    TML_DUCT(Single, DenF), TML_DUCT(Single, PressureRatio), TML_DUCT(Single, RelHum),
    TML_DUCT(Single, Dia), TML_DUCT(Single, Width), TML_DUCT(Single, Area),
    TML_DUCT(Single, EffectiveDiameter), TML_DUCT(Single, Fhood), TML_DUCT(Single, Roughness),
    TML_DUCT(Single, Length), TML_DUCT(Single, DamperCoefficient), TML_DUCT(Single, Fel),
    TML_DUCT(Single, Fslot), TML_DUCT(Single, Nslot), TML_DUCT(Single, Lslot), TML_DUCT(Single, Hslot),
    TML_DUCT(Single, Ftransition), TML_DUCT(Single, TaperAngle), TML_DUCT(Single, Fmisc),
    TML_DUCT(Single, FentryJunction), TML_DUCT(Single, LateralAngle), TML_DUCT(Single, EntryAngle),
    TML_DUCT(Single, FcorEntr), TML_DUCT(Single, Fcorr), TML_DUCT(Single, Ff), TML_DUCT(Single, SumCF),
    TML_DUCT(Single, SPvar337), TML_DUCT(Single, SPJ), TML_DUCT(Single, SPfixed), TML_DUCT(Single, DuctSP),
    TML_DUCT(Single, JunctionSP), TML_DUCT(Single, SPrun), TML_DUCT(Single, DamperSP),
    TML_DUCT(Single, MeasSPh), TML_DUCT(Single, MeasSPend), TML_DUCT(Single, Vmeas),
    TML_DUCT(Single, TakeoffDiameter), TML_DUCT(Single, TakeoffVelocity), TML_DUCT(Single, MeasImportExtra7),
    TML_DUCT(Single, MeasHumRat), TML_DUCT(Single, MeasTdb), TML_DUCT(Single, ObsXh),
    TML_DUCT(Single, ObsXmid), TML_DUCT(Single, ObsXend), TML_DUCT(Single, ObsXrun),
};
const DuctField<Int> kDuctInts[] = {
    TML_DUCT(Int, Qinputbasis), TML_DUCT(Int, HoodType), TML_DUCT(Int, ProximityLevel),
    TML_DUCT(Int, HazardLevel), TML_DUCT(Int, DisturbanceLevel), TML_DUCT(Int, CrossDraftLevel),
    TML_DUCT(Int, DuctDirection), TML_DUCT(Int, SequenceList), TML_DUCT(Int, SequenceNo),
    TML_DUCT(Int, DuctEndX), TML_DUCT(Int, DuctEndY), TML_DUCT(Int, DuctStartX), TML_DUCT(Int, DuctStartY),
    TML_DUCT(Int, Shape), TML_DUCT(Int, Ga), TML_DUCT(Int, FixedSize), TML_DUCT(Int, NEL15),
    TML_DUCT(Int, NEL30), TML_DUCT(Int, NEL45), TML_DUCT(Int, SlotComputedVariable), TML_DUCT(Int, NEL60),
    TML_DUCT(Int, NEL75), TML_DUCT(Int, NEL90), TML_DUCT(Int, DamperOrBoosterState),
    TML_DUCT(Int, ReservedBalC3), TML_DUCT(Int, CloneMaster), TML_DUCT(Int, UPcoll), TML_DUCT(Int, UPb1),
    TML_DUCT(Int, UPb2), TML_DUCT(Int, DownId), TML_DUCT(Int, IdInUse), TML_DUCT(Int, AirCleanerNo),
};
const DuctField<std::string> kDuctTexts[] = {TML_DUCT(std::string, Comment)};

// System values of the general section, the defaults row it carries and the
// device slot the one device of the fixture has.
const SystemField<Single> kSystemSingles[] = {
    TML_SYS(Single, Qexponent), TML_SYS(Single, FanBlastRatio), TML_SYS(Single, Altitude),
    TML_SYS(Single, NegativePressureInBuilding), TML_SYS(Single, BarometricPressureMmHg),
    TML_SYS(Single, FanInletStraightLength), TML_SYS(Single, FanOutletStraightLength),
    TML_SYS(Single, FanInletElbowRD), TML_SYS(Single, FanInletElbowSections),
    TML_SYS(Single, DefaultMinimumAirflow), TML_SYS(Single, Vt[0]), TML_SYS(Single, Roughness[0]),
    TML_SYS(Single, Tdb[0]), TML_SYS(Single, H2O[0]), TML_SYS(Single, RelHum[0]), TML_SYS(Single, Fel[0]),
    TML_SYS(Single, ReservedK2), TML_SYS(Single, Fhood[0]), TML_SYS(Single, DefaultLateralAngle),
    TML_SYS(Single, NumberDiaOfFrictionUpstream), TML_SYS(Single, NumberDiaOfFrictionDownstreamFromHoods),
    TML_SYS(Single, ReservedL4), TML_SYS(Single, Finlet), TML_SYS(Single, Foutlet),
    TML_SYS(Single, ReservedN1), TML_SYS(Single, ReservedN2), TML_SYS(Single, ReservedN4),
    TML_SYS(Single, ReservedN5), TML_SYS(Single, FanInterceptUsed), TML_SYS(Single, FanSlopeUsed),
    TML_SYS(Single, FanRpmWillUse), TML_SYS(Single, FanWheelDiameterWillUse),
    TML_SYS(Single, PlenumDiameter), TML_SYS(Single, PlenumWidth), TML_SYS(Single, AirCleanerKnownSP[1]),
    TML_SYS(Single, AirCleanerKnownAirflow[1]), TML_SYS(Single, AirCleanerExponent[1]),
    TML_SYS(Single, AirCleanerKnownDensityFactor[1]), TML_SYS(Single, AirCleanerKnownHumidityRatio[1]),
    TML_SYS(Single, AirCleanerSPfixed[1]),
};
const SystemField<Int> kSystemInts[] = {
    TML_SYS(Int, ReservedA1), TML_SYS(Int, AutomaticDuctSizing), TML_SYS(Int, ReservedB2),
    TML_SYS(Int, UseMeasuredValues), TML_SYS(Int, SIUnits), TML_SYS(Int, UseDampers),
    TML_SYS(Int, UseVerySmallDiameters), TML_SYS(Int, ReservedC4), TML_SYS(Int, SPAffectsDensity),
    TML_SYS(Int, TargetVelocityChangesWithDensity), TML_SYS(Int, SPendForDensity),
    TML_SYS(Int, MoreDecimalsForSmallSI), TML_SYS(Int, JunctionMethodOwn), TML_SYS(Int, DefaultGauge),
    TML_SYS(Int, GaugeReducesDiameter), TML_SYS(Int, ReservedG1), TML_SYS(Int, FanElbowHasVanes),
    TML_SYS(Int, FanInletElbowTurn), TML_SYS(Int, FanOutletElbowTurn), TML_SYS(Int, FanInletCondition),
    TML_SYS(Int, FanOutletCondition), TML_SYS(Int, SetAirflowsAtFanLevel), TML_SYS(Int, UseFanCoefficients),
    TML_SYS(Int, ReservedO1), TML_SYS(Int, PlenumShape), TML_SYS(Int, LastMainId),
    TML_SYS(Int, NumberOfAirCleaners), TML_SYS(Int, BranchMasters[1]), TML_SYS(Int, BranchMasters[5]),
    TML_SYS(Int, SubmainMasters[0]), TML_SYS(Int, SubmainMasters[3]), TML_SYS(Int, AirCleanerIdBySlot[1]),
    TML_SYS(Int, AirCleanerFixTandW[1]),
};
const SystemField<std::string> kSystemTexts[] = {
    TML_SYS(std::string, ProjectInfo[0]), TML_SYS(std::string, ProjectInfo[9]),
    TML_SYS(std::string, ProjectInfo[10]), TML_SYS(std::string, ProjectInfo[20]),
    TML_SYS(std::string, DiameterListFileName), TML_SYS(std::string, ImportedMeasFilePath),
    TML_SYS(std::string, LastSavedDate),
};

// Gives every field of the tables a value of its own, so that an item read
// into the wrong field shows; then sets the few that the reader normalises
// or checks to a value it leaves as it is.
void FillEveryField() {
    int n = 0;
    for (Int id : kSmallIds) {
        for (const auto& f : kDuctSingles) f.at(g, id) = 0.25f + static_cast<float>(++n) * 1.0625f;
        for (const auto& f : kDuctInts) {
            const std::string name = f.name;
            if (name != "UPcoll" && name != "UPb1" && name != "UPb2" && name != "DownId" && name != "IdInUse" &&
                name != "AirCleanerNo")
                f.at(g, id) = static_cast<Int>(++n % 30000);
        }
        g.Comment[id] = "duct " + std::to_string(id) + ", Förderband Nr. 3";
        for (int t = 1; t <= 2; ++t) {
            g.VPcl(id, t) = static_cast<float>(++n) / 8;
            for (int k = 1; k <= 10; ++k) g.VPTraverse(id, t, k) = static_cast<float>(++n) / 16;
        }
        g.CloneMaster[id] = 20;
        g.SlotComputedVariable[id] = 0;
        // Elbow counts the engine can add up in 16 bits.
        Int* counts[] = {&g.NEL15[id], &g.NEL30[id], &g.NEL45[id], &g.NEL60[id], &g.NEL75[id], &g.NEL90[id]};
        for (Int* count : counts) *count = static_cast<Int>(++n % 90);
    }
    for (const auto& f : kSystemSingles) f.at(g) = 2.0f + static_cast<float>(++n) / 4;
    g.AirCleanerExponent[1] = 1.5f;  // within the range a device's law is computed in
    for (const auto& f : kSystemInts) {
        const std::string name = f.name;
        if (name != "AirCleanerIdBySlot[1]") f.at(g) = static_cast<Int>(++n % 700);
    }
    for (int i = 0; i <= 20; ++i) g.ProjectInfo[i] = "info " + std::to_string(i) + ", Müller & Söhne";
    g.DiameterListFileName = "C:\\lists\\plant.dia";
    g.ImportedMeasFilePath = "C:\\meas\\run 2.txs";
    g.UseDampers = kTrue;
    g.JunctionMethodOwn = kTrue;
    g.NumberOfAirCleaners = 1;
    g.AirCleanerFixTandW[1] = kTrue;
    g.LastMainId = 641;
    g.BranchMasters[1] = 10;
    g.BranchMasters[5] = 20;
    g.SubmainMasters[0] = 0;
    g.SubmainMasters[3] = 140;
}

TEST_F(ProjectFile, SavedValuesComeBackEqual) {
    BuildSmallSystem();
    FillEveryField();
    for (Int id : kSmallIds) ComputeSlotVelocityAndSP(id);
    Save();
    const auto saved = SnapshotStore();

    ResetStore();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("plant.seg"), ".SEG")) << ui.lastMessage();
    Store& before = *saved;
    for (Int id : kSmallIds) {
        for (const auto& f : kDuctSingles) EXPECT_EQ(f.at(g, id), f.at(before, id)) << f.name << "(" << id << ")";
        for (const auto& f : kDuctInts) EXPECT_EQ(f.at(g, id), f.at(before, id)) << f.name << "(" << id << ")";
        for (const auto& f : kDuctTexts) EXPECT_EQ(f.at(g, id), f.at(before, id)) << f.name << "(" << id << ")";
        for (int t = 1; t <= 2; ++t) {
            EXPECT_EQ(g.VPcl(id, t), before.VPcl(id, t)) << id;
            for (int k = 1; k <= 10; ++k) EXPECT_EQ(g.VPTraverse(id, t, k), before.VPTraverse(id, t, k)) << id;
        }
        EXPECT_EQ(g.HasHoodFilter[id], kTrue) << id;  // derived from SPfixed
    }
    for (const auto& f : kSystemSingles) EXPECT_EQ(f.at(g), f.at(before)) << f.name;
    for (const auto& f : kSystemInts) EXPECT_EQ(f.at(g), f.at(before)) << f.name;
    for (const auto& f : kSystemTexts) EXPECT_EQ(f.at(g), f.at(before)) << f.name;
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(g.ProjectInfo[i], before.ProjectInfo[i]) << i;
    EXPECT_EQ(g.DuctType[630], 9);
    EXPECT_FLOAT_EQ(g.FileVersionRead, 8.23f);
    EXPECT_EQ(ui.lastMessage(), "File opened: " + Path("plant.seg"));
}

// The system the program starts with, computed: written as the program
// writes it, and read back whole into a cleared store.
TEST_F(ProjectFile, StartUpSystem) {
    SetUpNameTables();
    SetDefaultDiameterList();
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kTrue);
    RebuildIdGraph();
    const std::string text = Save();
    const auto lines = SplitLines(text);
    EXPECT_EQ(lines[0], R"("TarmeloVer=",8.23,"MaxId=",1001)");
    EXPECT_EQ(lines[39], R"("airflow")");
    EXPECT_EQ(lines[40], R"("ID= ",10,"  Seq= ",10)");
    const Int inUse[] = {10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641};
    ASSERT_EQ(lines.size(), 39u + std::size(inUse) * 53);

    const auto saved = SnapshotStore();
    ResetStore();
    SetUpNameTables();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("plant.seg"), ".SEG")) << ui.lastMessage();
    for (Int id : inUse) {
        EXPECT_EQ(g.IdInUse[id], kTrue) << id;
        // (A device keeps no airflow of its own in Qvar303, and reads back
        // none.)
        for (const auto& f : kDuctSingles) EXPECT_EQ(f.at(g, id), f.at(*saved, id)) << f.name << "(" << id << ")";
        for (const auto& f : kDuctInts) EXPECT_EQ(f.at(g, id), f.at(*saved, id)) << f.name << "(" << id << ")";
    }
    EXPECT_EQ(g.NumberOfIdsInUse, saved->NumberOfIdsInUse);
    for (const auto& f : kSystemSingles) EXPECT_EQ(f.at(g), f.at(*saved)) << f.name;
    for (const auto& f : kSystemInts) EXPECT_EQ(f.at(g), f.at(*saved)) << f.name;
}

// ---- Files of older versions ----

// The raw items of one line, quotes kept (no test text holds a comma inside
// quotes where this is used).
std::vector<std::string> RawItems(const std::string& line) {
    std::vector<std::string> items;
    std::stringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    if (!line.empty() && line.back() == ',') items.push_back("");
    return items;
}

std::string JoinItems(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i];
    return line;
}

// A saved file cut into its sections, to be edited into the layout of an
// older version of the program.
struct SegFile {
    std::string header;
    std::vector<std::string> info, general, cleaner;
    std::vector<std::vector<std::string>> records;

    static SegFile Parse(const std::string& text) {
        const auto lines = SplitLines(text);
        SegFile f;
        f.header = lines.at(0);
        f.info.assign(lines.begin() + 1, lines.begin() + 4);
        f.general.assign(lines.begin() + 4, lines.begin() + 26);
        f.cleaner.assign(lines.begin() + 26, lines.begin() + 39);
        for (std::size_t at = 39; at < lines.size(); at += 53)
            f.records.emplace_back(lines.begin() + static_cast<long>(at), lines.begin() + static_cast<long>(at + 53));
        return f;
    }
    std::string Text() const {
        std::vector<std::string> lines{header};
        for (const auto* part : {&info, &general, &cleaner}) lines.insert(lines.end(), part->begin(), part->end());
        for (const auto& r : records) lines.insert(lines.end(), r.begin(), r.end());
        return JoinLines(lines);
    }

    // The layout that the program of that version wrote.
    void ToVersion(const std::string& version) {
        const float v = std::stof(version);
        header = "\"TarmeloVer=\"," + version + ",\"MaxId=\",1001";
        if (v <= 7.945f) {
            auto a = RawItems(info[0]), b = RawItems(info[1]);
            info = {JoinItems({"\"\"", a[1], a[2], a[10], a[7], b[2], b[5], b[7], b[10], b[11], b[13]}), info[2]};
        }
        if (v <= 7.89f) general.resize(17);
        if (v <= 7.49f) cleaner[0] = "\"No collectors= \",10";
        for (auto& r : records) {
            if (v < 7.52f) {
                auto slot = RawItems(r[22]);
                r[22] = JoinItems({slot[0], "\"Slot=\"", slot[2], slot[3], slot[4]});
            }
            if (v <= 7.9301f) r.resize(33);
            if (v <= 7.61f) r.erase(r.begin() + 3, r.begin() + 8);
        }
    }
    // Record of an ID, by its line 2.
    std::vector<std::string>& Record(Int id) {
        for (auto& r : records)
            if (RawItems(r[1])[1] == std::to_string(id)) return r;
        throw std::runtime_error("no record");
    }
};

struct VersionCase {
    const char* rule;
    const char* version;
    std::function<void()> setup;           // on the model before it is saved
    std::function<void(SegFile&)> edit;    // on the file after ToVersion
    std::function<void(FakeUi&)> check;    // on the model read back
};

void None() {}
void NoEdit(SegFile&) {}

const VersionCase kVersionCases[] = {
    {"Qexponent below 1.9 becomes 1.97", "8.23", [] { g.Qexponent = 1.5f; }, NoEdit,
     [](FakeUi&) { EXPECT_EQ(g.Qexponent, 1.97f); }},
    {"Qexponent of 1.9 stays", "8.23", [] { g.Qexponent = 1.9f; }, NoEdit,
     [](FakeUi&) { EXPECT_EQ(g.Qexponent, 1.9f); }},
    {"a non-zero UseDampers reads as -1", "8.23", [] { g.UseDampers = 1; }, NoEdit,
     [](FakeUi&) { EXPECT_EQ(g.UseDampers, kTrue); }},
    {"JunctionMethodOwn 1 is written as -1", "8.23", [] { g.JunctionMethodOwn = 1; },
     [](SegFile& f) { EXPECT_EQ(RawItems(f.general[4])[3], "-1"); },
     [](FakeUi&) { EXPECT_EQ(g.JunctionMethodOwn, kTrue); }},
    // A duct the recompute never came to (a device made a duct in a
    // project that cannot be computed) holds none; files of earlier
    // versions may lack it.
    {"a file of an earlier version without the airflow of variable 303 takes the dry airflow", "8.22",
     [] { g.Qvar303[10] = 0; }, NoEdit, [](FakeUi&) { EXPECT_EQ(g.Qvar303[10], 1000.0f); }},
    {"a file of this version keeps the airflow of variable 303 it holds, 0 too", "8.23",
     [] { g.Qvar303[10] = 0; }, NoEdit, [](FakeUi&) { EXPECT_EQ(g.Qvar303[10], 0.0f); }},
    {"before 7.0 the relative humidity was in percent", "6.5", [] { g.RelHum[0] = 50; }, NoEdit,
     [](FakeUi&) { EXPECT_EQ(g.RelHum[0], 0.5f); }},
    {"from 7.0 it is a fraction", "7.0", [] { g.RelHum[0] = 50; }, NoEdit,
     [](FakeUi&) { EXPECT_EQ(g.RelHum[0], 50.0f); }},
    {"up to 7.49 the device count gives the number of device lines", "7.49", None,
     [](SegFile& f) {
         f.cleaner[0] = "\"No collectors= \",3";
         f.cleaner.erase(f.cleaner.begin() + 4, f.cleaner.begin() + 11);
     },
     [](FakeUi&) {
         EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
         EXPECT_EQ(g.Qdry[10], 1000.0f);
     }},
    {"from 7.5 there are always ten device lines", "7.5", None,
     [](SegFile& f) { f.cleaner[0] = "\"No collectors= \",3"; },
     [](FakeUi&) {
         EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
         EXPECT_EQ(g.Qdry[10], 1000.0f);
     }},
    {"before 7.51 the input airflow is the first airflow, dry air at NTP", "7.5", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.Qinput[10], 1000.0f);
         EXPECT_EQ(g.Qinputbasis[10], 0);
     }},
    {"from 7.51 the input airflow and basis are read", "7.51", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.Qinput[10], 700.0f);
         EXPECT_EQ(g.Qinputbasis[10], 2);
     }},
    {"before 7.52 the slot line has area, coefficient and velocity only", "7.51",
     [] {
         g.SlotArea[10] = 0.5f;
         g.Vslot[10] = 2000;
         g.SlotArea[20] = 0;
         g.Vslot[20] = 0;
     },
     NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.SlotComputedVariable[10], 1);
         EXPECT_EQ(g.SlotComputedVariable[20], 0);
         EXPECT_EQ(g.Fslot[10], 1.5f);
     }},
    {"from 7.52 the slot line is read whole", "7.52", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.SlotComputedVariable[10], 3);
         EXPECT_EQ(g.Nslot[10], 2.0f);
     }},
    {"up to 7.61 the hood-estimate lines are absent", "7.61", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.HoodType[10], 0);
         EXPECT_EQ(g.RecommendedQ[10], 0.0f);
         EXPECT_EQ(g.Vt[10], 3500.0f);
     }},
    {"from 7.62 they are read", "7.62", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.HoodType[10], 3);
         EXPECT_EQ(g.RecommendedQ[10], 650.0f);
     }},
    {"before 7.63 a measured duct's misc coefficient was its correction", "7.62", [] { g.Vmeas[10] = 3000; },
     NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.Fcorr[10], 0.4f);
         EXPECT_EQ(g.Fmisc[10], 0.0f);
         EXPECT_EQ(g.DamperCoefficient[10], 0.0f);
     }},
    {"from 7.63 it is read as it stands", "7.63", [] { g.Vmeas[10] = 3000; }, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.Fcorr[10], 0.2f);
         EXPECT_EQ(g.Fmisc[10], 0.4f);
         EXPECT_EQ(g.DamperCoefficient[10], 0.3f);
     }},
    {"up to 7.89 there are no clone-master lines", "7.89", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.BranchMasters[1], 0);
         EXPECT_EQ(g.Qdry[10], 1000.0f);
     }},
    {"from 7.9 the clone masters are read", "7.9", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.BranchMasters[1], 10);
         EXPECT_EQ(g.SubmainMasters[2], 140);
     }},
    {"up to 7.9301 records end after line 33", "7.9301", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.Comment[10], "hood A");
         EXPECT_EQ(g.CloneMaster[20], 10);
         EXPECT_EQ(g.VPTraverse(10, 1, 1), 0.0f);
         EXPECT_EQ(g.MeasHumRat[10], 0.0f);
     }},
    {"up to 7.9407 line 34 is read and dropped", "7.94", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.VPTraverse(10, 1, 1), 0.31f);
         EXPECT_EQ(g.MeasHumRat[10], 0.0f);
         EXPECT_EQ(g.ObsXrun[10], 1.75f);
     }},
    {"after 7.9407 line 34 is read", "7.9408", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.MeasHumRat[10], 0.011f);
         EXPECT_EQ(g.MeasTdb[10], 95.0f);
     }},
    {"up to 7.945 the project information is one line", "7.945", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.ProjectInfo[0], "Plant 4");
         EXPECT_EQ(g.ProjectInfo[9], "nine");
         EXPECT_EQ(g.ProjectInfo[20], "twenty");
         EXPECT_EQ(g.ProjectInfo[2], "");
         EXPECT_EQ(g.DiameterListFileName, "plant.dia");
     }},
    {"after 7.945 it is two lines", "7.946", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.ProjectInfo[2], "two");
         EXPECT_EQ(g.ProjectInfo[20], "twenty");
         EXPECT_EQ(g.DiameterListFileName, "plant.dia");
     }},
    {"up to 8.003 a device's SPfixed is not applied", "8.003", None, NoEdit,
     [](FakeUi&) {
         EXPECT_EQ(g.AirCleanerSPfixed[1], 0.0f);
         EXPECT_EQ(g.AirCleanerKnownSP[1], 3.0f);
     }},
    {"after 8.003 it is", "8.004", None, NoEdit, [](FakeUi&) { EXPECT_EQ(g.AirCleanerSPfixed[1], 0.4f); }},
    {"a maximum ID above 1001 beeps and the file is read", "8.23", None,
     [](SegFile& f) { f.header = "\"TarmeloVer=\",8.23,\"MaxId=\",1500"; },
     [](FakeUi& ui) {
         EXPECT_EQ(ui.beeps, 1);
         EXPECT_EQ(g.Qdry[10], 1000.0f);
     }},
    // The layout this program writes lists its devices from the first line
    // on, each once: a file of it with these lines is refused.
    {"two device lines with the same ID fill one slot, ID 0 none", "8.1", None,
     [](SegFile& f) {
         auto first = RawItems(f.cleaner[1]);
         first[0] = "2";
         f.cleaner[2] = JoinItems(first);  // repeats 630
         first[0] = "4";
         first[1] = "140";
         f.cleaner[4] = JoinItems(first);  // after an empty slot 3
     },
     [](FakeUi&) {
         EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
         EXPECT_EQ(g.AirCleanerIdBySlot[2], 140);
         EXPECT_EQ(g.AirCleanerIdBySlot[3], 0);
         EXPECT_EQ(g.AirCleanerNo[140], 2);
         EXPECT_EQ(g.DuctType[140], 9);
     }},
};

// The fixture of the version cases: the small system with a few values the
// rules act on.
void BuildVersionFixture() {
    BuildSmallSystem();
    g.Qdry[10] = 1000;
    g.Qinput[10] = 700;
    g.Qinputbasis[10] = 2;
    g.Vt[10] = 3500;
    g.HoodType[10] = 3;
    g.RecommendedQ[10] = 650;
    g.SlotComputedVariable[10] = 3;
    g.Nslot[10] = 2;
    g.Hslot[10] = 1;
    g.Lslot[10] = 36;
    g.Fslot[10] = 1.5f;
    g.MeasSPend[10] = -2.1f;
    g.Fmisc[10] = 0.4f;
    g.Fcorr[10] = 0.2f;
    g.DamperCoefficient[10] = 0.3f;
    g.Comment[10] = "hood A";
    g.CloneMaster[20] = 10;
    g.VPTraverse(10, 1, 1) = 0.31f;
    g.MeasHumRat[10] = 0.011f;
    g.MeasTdb[10] = 95;
    g.ObsXrun[10] = 1.75f;
    g.BranchMasters[1] = 10;
    g.SubmainMasters[2] = 140;
    g.ProjectInfo[0] = "Plant 4";
    g.ProjectInfo[2] = "two";
    g.ProjectInfo[9] = "nine";
    g.ProjectInfo[20] = "twenty";
    g.DiameterListFileName = "plant.dia";
    g.AirCleanerKnownSP[1] = 3;
    g.AirCleanerSPfixed[1] = 0.4f;
    g.AirCleanerExponent[1] = 2;
}

TEST_F(ProjectFile, VersionRules) {
    for (const auto& c : kVersionCases) {
        SCOPED_TRACE(std::string(c.rule) + ", version " + c.version);
        ResetStore();
        SetProgramDefaults();
        BuildVersionFixture();
        c.setup();
        SegFile file = SegFile::Parse(Save());
        file.ToVersion(c.version);
        c.edit(file);
        ui.clear();
        ASSERT_TRUE(OpenText(file.Text())) << ui.lastMessage();
        EXPECT_EQ(g.FileVersionRead, std::stof(c.version));
        c.check(ui);
    }
}

// ---- Mends: failures lose nothing ----

TEST_F(ProjectFile, FailedSaveKeepsThePreviousFileAndTheModel) {
    BuildSmallSystem();
    // A read-only project file: the save is refused after the model was
    // stamped with the date of the save.
    const std::string path = Path("plant.seg");
    { std::ofstream(path) << "the previous project"; }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    g.LastSavedDate = "01-02-2003  04:05:06";
    const auto before = SnapshotStore();
    EXPECT_FALSE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastMessage().rfind("ERROR!", 0), 0u) << ui.lastMessage();
    EXPECT_NE(ui.lastMessage().find("OpenOrSaveFile in modFiles"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(path), "the previous project");
    g.ErrorLocation = before->ErrorLocation;
    EXPECT_TRUE(g == *before);
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(ProjectFile, FailedOpenRestoresTheModelAndTheFileName) {
    BuildVersionFixture();
    const std::string text = Save("a.seg");
    // A file whose records stop after line 20 of the third record.
    auto lines = SplitLines(text);
    lines.resize(39 + 2 * 53 + 20);

    // The open command's order: remember the model, reset the defaults, name
    // the new file, read it.
    g.CurrentFileName = Path("a.seg");
    const auto before = SnapshotStore();
    std::ofstream(Path("cut.seg"), std::ios::binary) << JoinLines(lines);
    SetProgramDefaults();
    g.CurrentFileName = Path("cut.seg");
    ui.clear();
    EXPECT_FALSE(OpenOrSaveFile(kFalse, g.CurrentFileName, ".SEG", before.get()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastMessage().rfind("ERROR!", 0), 0u);
    EXPECT_NE(ui.lastMessage().find("error number 62"), std::string::npos) << ui.lastMessage();
    EXPECT_EQ(g.CurrentFileName, Path("a.seg"));
    g.ErrorLocation = before->ErrorLocation;
    EXPECT_TRUE(g == *before);

    // Without a model from the caller, the one at the call comes back.
    const auto atCall = SnapshotStore();
    EXPECT_FALSE(OpenOrSaveFile(kFalse, Path("cut.seg"), ".SEG"));
    g.ErrorLocation = atCall->ErrorLocation;
    EXPECT_TRUE(g == *atCall);
    EXPECT_FALSE(OpenOrSaveFile(kFalse, Path("missing.seg"), ".SEG"));
    EXPECT_NE(ui.lastMessage().find("error number 53"), std::string::npos);
    for (const auto& m : ui.messages) EXPECT_EQ(m.prompt.find("File opened: "), std::string::npos);
}

TEST_F(ProjectFile, BadIdsAndNumbersAreAReadErrorThatChangesNothing) {
    BuildVersionFixture();
    const SegFile saved = SegFile::Parse(Save());
    struct Case {
        const char* what;
        std::function<void(SegFile&)> edit;
        const char* says;
    };
    const Case cases[] = {
        {"record ID above 1001", [](SegFile& f) { f.records[0][1] = "\"ID= \",1500,\"  Seq= \",1500"; },
         "ID 1500"},
        {"record ID 0, the defaults row", [](SegFile& f) { f.records[0][1] = "\"ID= \",0,\"  Seq= \",0"; }, "ID 0"},
        {"negative ID on a later line",
         [](SegFile& f) {
             auto items = RawItems(f.records[1][29]);
             items[0] = "-7";
             f.records[1][29] = JoinItems(items);
         },
         "ID -7"},
        {"link to an ID beyond the arrays",
         [](SegFile& f) {
             auto items = RawItems(f.records[2][12]);
             items[3] = "2000";
             f.records[2][12] = JoinItems(items);
         },
         "ID 2000"},
        {"device with an ID beyond the arrays",
         [](SegFile& f) {
             auto items = RawItems(f.cleaner[1]);
             items[1] = "1700";
             f.cleaner[1] = JoinItems(items);
         },
         "ID 1700"},
        // What no entry can produce is named with its line.
        {"file version 0 (a file of empty items)",
         [](SegFile& f) { f.header = "\"TarmeloVer=\",,\"MaxId=\","; },
         "an empty item stands where a number is due on line 1"},
        {"elbows the engine cannot add up",
         [](SegFile& f) {
             auto items = RawItems(f.records[0][23]);
             items[3] = "2767";
             f.records[0][23] = JoinItems(items);
         },
         "the elbow counts of duct 10 add up to more than a whole number holds (32767 elbows or degrees) on line 63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SegFile file = saved;
        c.edit(file);
        ResetStore();
        SetProgramDefaults();
        g.CurrentFileName = "previous.seg";
        const auto before = SnapshotStore();
        ui.clear();
        EXPECT_FALSE(OpenText(file.Text(), false));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.lastMessage().find(c.says), std::string::npos) << ui.lastMessage();
        EXPECT_NE(ui.lastMessage().find("File problem. Not a programming error."), std::string::npos);
        g.ErrorLocation = before->ErrorLocation;
        EXPECT_TRUE(g == *before);
    }
}

// ---- Mends: every value an entry stores opens; a damaged file does not ----

// Values an entry stores and flags (outside the catalogue's absolute limits,
// or below its typical range), each in a project saved and opened again as
// File > Open opens it: read, laid out and computed.
TEST_F(ProjectFile, StoredAndFlaggedValuesReopenAsTheyWere) {
    struct Case {
        const char* what;
        Int varNo, id;  // the variable and duct the verdict is asked for
        Single& (*field)();
        Single value;
    };
    const Case cases[] = {
        {"exponent of an air-cleaning device", 201, 630, []() -> Single& { return g.AirCleanerExponent[1]; }, 12},
        {"known humidity ratio of a device", 205, 630, []() -> Single& { return g.AirCleanerKnownHumidityRatio[1]; },
         -0.00005f},
        {"default humidity ratio", 343, 0, []() -> Single& { return g.H2O[0]; }, -0.00005f},
        {"length", 317, 10, []() -> Single& { return g.Length[10]; }, 2500},
        {"minimum velocity", 307, 10, []() -> Single& { return g.Vt[10]; }, 250},
        {"Fmisc", 322, 20, []() -> Single& { return g.Fmisc[20]; }, 1000},
        {"lateral angle", 346, 20, []() -> Single& { return g.LateralAngle[20]; }, 95},
        {"altitude", 503, 0, []() -> Single& { return g.Altitude; }, 20000},
        {"Finlet", 206, 0, []() -> Single& { return g.Finlet; }, 12},
        // A measurement import brings the default temperature as measured.
        {"default temperature", 344, 0, []() -> Single& { return g.Tdb[0]; }, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::BuildStartUpSystem();
        c.field() = c.value;
        Int verdict = kVerdictOk;
        std::string said;
        CheckInputValue(c.id, verdict, c.value, c.varNo, said);
        EXPECT_NE(verdict, kVerdictOk) << said;
        ASSERT_EQ(testing::ErrorNumberOf([] { ComputeSystem(); }), 0);
        Save("flagged.seg");
        testing::BuildStraightLineSystem(6);
        ui.clear();
        ASSERT_TRUE(OpenProjectFile(Path("flagged.seg"))) << ui.lastMessage();
        EXPECT_EQ(c.field(), c.value);
        EXPECT_EQ(ui.lastMessage(), "File opened: " + Path("flagged.seg"));
    }
}

// The project open before a refused open stays, with its name, so that a
// later File > Save writes it and not what the refused file held.
class RefusedOpen : public ProjectFile {
protected:
    void SetUp() override {
        ProjectFile::SetUp();
        testing::BuildStraightLineSystem(4);
        g.Qinput[10] = 777;  // an unsaved change
        g.CurrentFileName = Path("open.seg");
        open = SnapshotStore();
    }
    void ExpectRefused(const std::string& text, const std::string& says, const std::string& what) {
        fs::remove(Path("damaged.seg"));
        std::ofstream(Path("damaged.seg"), std::ios::binary) << text;
        ui.clear();
        EXPECT_FALSE(OpenProjectFile(Path("damaged.seg"))) << what;
        ASSERT_EQ(ui.messages.size(), 1u) << what;
        EXPECT_NE(ui.lastMessage().find(says), std::string::npos) << what << "\n" << ui.lastMessage();
        EXPECT_NE(ui.lastMessage().find("File problem. Not a programming error."), std::string::npos) << what;
        g.ErrorLocation = open->ErrorLocation;
        EXPECT_TRUE(g == *open) << what;
        RestoreStore(*open);
    }
    std::unique_ptr<Store> open;
};

// A project of 30 branches (63 ducts) as the program writes it, damaged in
// the ways files are: cut off, or an item changed.
class DamagedProject : public RefusedOpen {
protected:
    void SetUp() override {
        RefusedOpen::SetUp();
        testing::BuildStraightLineSystem(30);
        ASSERT_EQ(g.NumberOfIdsInUse, 63);
        lines = SplitLines(Save("plant.seg"));
        ASSERT_EQ(lines.size(), 39u + 63 * 53);
        RestoreStore(*open);
    }
    // The file's first n lines.
    std::string FirstLines(std::size_t n) const {
        return JoinLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)));
    }
    // The line number of line n (from 1) of the record at position r (from 0).
    static std::size_t RecordLine(std::size_t r, std::size_t n) { return 39 + 53 * r + n; }
    Int RecordId(std::size_t r) const { return static_cast<Int>(std::stoi(RawItems(lines[RecordLine(r, 2) - 1])[1])); }
    std::size_t PositionOf(Int id) const {
        for (std::size_t r = 0; r < 63; ++r)
            if (RecordId(r) == id) return r;
        throw std::runtime_error("no record");
    }
    // The file with item k of line n (from 1) replaced.
    std::string WithItem(std::size_t n, std::size_t k, const std::string& item) const {
        auto changed = lines;
        auto items = RawItems(changed[n - 1]);
        items.at(k) = item;
        changed[n - 1] = JoinItems(items);
        return JoinLines(changed);
    }

    std::vector<std::string> lines;
};

TEST_F(DamagedProject, IsRefusedWithTheLineOfTheFirstDamage) {
    const std::size_t fan = PositionOf(kFanId), fanInlet = PositionOf(kFanInletId);
    const std::string id36 = std::to_string(RecordId(36));
    // The links line of the main that hood 140 enters, and the place of 140 in it.
    std::size_t linkTo140 = 0, item140 = 0;
    for (std::size_t r = 0; r < 63 && linkTo140 == 0; ++r) {
        const auto items = RawItems(lines[RecordLine(r, 13) - 1]);
        for (std::size_t k = 2; k <= 4; ++k)
            if (items.at(k) == "140") linkTo140 = RecordLine(r, 13), item140 = k;
    }
    ASSERT_NE(linkTo140, 0u);
    const std::string& descLine = lines[RecordLine(5, 32) - 1];
    const std::string cutInText = descLine.substr(0, descLine.find("\"Desc=\"") + 3);  // inside the label
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        // Cut off after a whole record: before the fan chain, and between the
        // fan's inlet duct and the fan.
        {"cut after line 2000", FirstLines(2000),
         "the file ends after the record of duct " + id36 + ", before the record of duct 639 on line 2000."},
        {"cut after the record of the fan's inlet duct", FirstLines(RecordLine(fanInlet, 53)),
         "the file ends after the record of duct 639, before the record of duct 640 on line " +
             std::to_string(RecordLine(fanInlet, 53)) + "."},
        {"cut before the first record", FirstLines(39),
         "the file ends before its first duct record, before the record of duct 639 on line 39."},
        // Cut off inside a record, where older versions' records end.
        {"cut after line 33 of a record", FirstLines(RecordLine(20, 33)),
         "the file ends before its last item on line " + std::to_string(RecordLine(20, 33)) + "."},
        {"cut after line 33 of the fan's record", FirstLines(RecordLine(fan, 33)),
         "the file ends before its last item on line " + std::to_string(RecordLine(fan, 33)) + "."},
        {"cut after line 20 of a record", FirstLines(RecordLine(3, 20)),
         "the file ends before its last item on line " + std::to_string(RecordLine(3, 20)) + "."},
        {"cut in the general section", FirstLines(15), "the file ends before its last item on line 15."},
        {"cut inside a text", FirstLines(RecordLine(5, 31)) + cutInText,
         "the file ends inside a text on line " + std::to_string(RecordLine(5, 32)) + "."},
        // Items that are no number where a number stands.
        {"a link of 140 changed to 1x0", WithItem(linkTo140, item140, "1x0"),
         "\"1x0\" is not a number on line " + std::to_string(linkTo140) + "."},
        {"an airflow changed to 999abc", WithItem(RecordLine(7, 3), 2, "999abc"),
         "\"999abc\" is not a number on line " + std::to_string(RecordLine(7, 3)) + "."},
        {"the altitude changed to x", WithItem(13, 1, "x"), "\"x\" is not a number on line 13."},
        {"a shape changed to x", WithItem(RecordLine(9, 18), 4, "x"),
         "\"x\" is not a number on line " + std::to_string(RecordLine(9, 18)) + "."},
        {"a zero changed to x", WithItem(RecordLine(9, 41), 3, "x"),
         "\"x\" is not a number on line " + std::to_string(RecordLine(9, 41)) + "."},
        {"a number quoted", WithItem(RecordLine(9, 21), 4, "\"30\""),
         "the text \"30\" stands where a number is due on line " + std::to_string(RecordLine(9, 21)) + "."},
    };
    for (const auto& c : cases) ExpectRefused(c.text, c.says, c.what);
}

// Every cut at a line end: the 126 after a whole record or after line 33 of
// one opened as another project before.
TEST_F(DamagedProject, EveryCutAtALineEndIsRefused) {
    for (std::size_t n = 1; n < lines.size(); ++n) {
        fs::remove(Path("cut.seg"));
        std::ofstream(Path("cut.seg"), std::ios::binary) << FirstLines(n);
        ui.clear();
        ASSERT_FALSE(OpenOrSaveFile(kFalse, Path("cut.seg"), ".SEG")) << n;
        ASSERT_NE(ui.lastMessage().find(" on line " + std::to_string(n) + "."), std::string::npos)
            << n << "\n" << ui.lastMessage();
    }
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("plant.seg"), ".SEG")) << ui.lastMessage();
    EXPECT_EQ(g.NumberOfIdsInUse, 63);
}

// ---- Records whose IDs or links disagree ----

// The links of every duct, to compare a project opened with the one saved.
struct Links {
    Int down, coll, b1, b2;
    bool operator==(const Links&) const = default;
};
Links LinksOf(const Store& s, Int id) { return {s.DownId[id], s.UPcoll[id], s.UPb1[id], s.UPb2[id]}; }

// Digit damages of a number item: its first or last digit lost, a digit
// added in front or at the end, its first or last digit changed, and the
// item written as -0.
std::vector<std::string> DigitDamages(const std::string& item) {
    const auto next = [](char digit) { return static_cast<char>('0' + (digit - '0' + 1) % 10); };
    std::vector<std::string> damaged = {item.substr(1), item.substr(0, item.size() - 1), "1" + item, "0" + item,
                                        item + "0", next(item.front()) + item.substr(1),
                                        item.substr(0, item.size() - 1) + next(item.back()), "-0"};
    std::sort(damaged.begin(), damaged.end());
    damaged.erase(std::unique(damaged.begin(), damaged.end()), damaged.end());
    std::erase(damaged, item);
    return damaged;
}

// The start-up project of four branches (11 ducts) damaged as users' files
// were (such a file opened with the fan chain alone, and the next File >
// Save wrote that remnant over it), and in the other ways records can
// disagree: each is refused with the line of the first disagreement, the
// project open before stays with its name, and File > Save writes it to its
// own file.
TEST_F(RefusedOpen, ARecordOrLinkThatDisagreesIsRefusedAndTheOpenProjectStays) {
    testing::BuildStraightLineSystem(4);
    const std::string saved = Save("four.seg");
    RestoreStore(*open);
    const auto lines = SplitLines(saved);
    const Int order[] = {10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641};
    ASSERT_EQ(lines.size(), 39u + 11 * 53);
    // Line n (from 1) of the record of duct id.
    const auto lineOf = [&](Int id, std::size_t n) {
        const auto r = static_cast<std::size_t>(std::find(std::begin(order), std::end(order), id) - std::begin(order));
        return 39 + 53 * r + n;
    };
    const auto with = [&](std::size_t line, const std::string& from, const std::string& to) {
        auto changed = lines;
        const auto at = changed[line - 1].find(from);
        EXPECT_NE(at, std::string::npos) << changed[line - 1];
        changed[line - 1].replace(at, from.size(), to);
        return JoinLines(changed);
    };
    const auto on = [](std::size_t line) { return " on line " + std::to_string(line) + "."; };
    ASSERT_EQ(lines[lineOf(630, 13) - 1], R"(630,"CL=",340,0,0,639,0,0)");
    ASSERT_EQ(lines[lineOf(240, 13) - 1], R"(240,"CL=",140,0,30,340,0,0)");
    ASSERT_EQ(lines[lineOf(140, 13) - 1], R"(140,"CL=",10,0,20,240,0,0)");

    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"the device's links line names 63", with(lineOf(630, 13), "630,", "63,"),
         "a line of duct 63 stands in the record of duct 630 (line " + std::to_string(lineOf(630, 2)) + ")" +
             on(lineOf(630, 13))},
        {"the ID line of 140 names 14", with(lineOf(140, 2), "140", "14"),
         "a line of duct 140 stands in the record of duct 14 (line " + std::to_string(lineOf(140, 2)) + ")" +
             on(lineOf(140, 3))},
        {"the last line of 40 names 4", with(lineOf(40, 53), "40,", "4,"),
         "a line of duct 4 stands in the record of duct 40 (line " + std::to_string(lineOf(40, 2)) + ")" +
             on(lineOf(40, 53))},
        // 240 no longer names 140 upstream: 140, read first, flows into it.
        {"the link of 240 to 140 cut to 14", with(lineOf(240, 13), ",140,", ",14,"),
         "duct 140 flows into duct 240, which does not name it upstream (line " +
             std::to_string(lineOf(240, 13)) + ")" + on(lineOf(140, 13))},
        {"-0 for the downstream link of 140", with(lineOf(140, 13), ",240,", ",-0,"),
         "duct 140 flows into no duct, but duct 240 names it upstream (line " + std::to_string(lineOf(240, 13)) +
             ")" + on(lineOf(140, 13))},
        {"a hood flows into a duct without a record", with(lineOf(30, 13), ",240,", ",241,"),
         "duct 30 flows into duct 241, which has no record in the file" + on(lineOf(30, 13))},
        {"a main names a hood upstream twice", with(lineOf(240, 13), ",140,0,30,", ",140,30,30,"),
         "duct 240 names duct 30 upstream twice" + on(lineOf(240, 13))},
        {"the device line names 63", with(28, "1,630,", "1,63,"),
         "an air-cleaning device names duct 63, which has no record in the file on line 28."},
        // A device line naming a duct the program never makes a device:
        // it had opened with the device dropped (its known values lost), or
        // with the fan chain taken as devices.
        {"the device line names hood 10", with(28, "1,630,", "1,10,"),
         "an air-cleaning device names duct 10, a hood end: no duct upstream of it feeds a device on line 28."},
        {"the line of slot 6 names the fan", with(33, "6,0,", "6,640,"),
         "an air-cleaning device names duct 640: the fan and its inlet and outlet ducts (639, 640, 641) are "
         "never devices on line 33."},
        {"the line of slot 2 names the fan's inlet duct", with(29, "2,0,", "2,639,"),
         "an air-cleaning device names duct 639: the fan and its inlet and outlet ducts (639, 640, 641) are "
         "never devices on line 29."},
        {"the device line names the fan's outlet duct", with(28, "1,630,", "1,641,"),
         "an air-cleaning device names duct 641: the fan and its inlet and outlet ducts (639, 640, 641) are "
         "never devices on line 28."},
        {"the line of slot 4 names the device again", with(31, "4,0,", "4,630,"),
         "an air-cleaning device names duct 630, which line 28 names already on line 31."},
        // Both links of a hood gone: the file's links agree, but the hood
        // no longer reaches the fan.
        {"a hood cut off on both sides",
         [&] {
             auto changed = SplitLines(with(lineOf(140, 13), ",10,0,20,", ",0,0,20,"));
             changed[lineOf(10, 13) - 1] = R"(10,"CL=",0,0,0,0,0,0)";
             return JoinLines(changed);
         }(),
         "the links of duct 10 do not lead to the fan" + on(lineOf(10, 13))},
        {"two records of one duct",
         [&] {
             auto changed = lines;
             changed.insert(changed.begin() + static_cast<long>(lineOf(10, 53)), lines.begin() + 39,
                            lines.begin() + 39 + 53);
             return JoinLines(changed);
         }(),
         "the record of duct 10 follows that of duct 10 (records run in increasing ID order) on line " +
             std::to_string(lineOf(20, 2))},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.text, c.says, c.what);
        // The next File > Save writes the project that stayed open, to its
        // own file; the damaged file keeps every byte.
        ASSERT_TRUE(OpenOrSaveFile(kTrue, g.CurrentFileName, ".SEG")) << c.what;
        EXPECT_EQ(ReadWholeFile(Path("damaged.seg")), c.text) << c.what;
        EXPECT_EQ(SplitLines(ReadWholeFile(Path("open.seg"))).size(), lines.size()) << c.what;
        RestoreStore(*open);
    }
    // The undamaged file opens whole.
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(Path("four.seg"))) << ui.lastMessage();
    EXPECT_EQ(g.NumberOfIdsInUse, 11);
    for (Int id : order) EXPECT_EQ(g.IdInUse[id], kTrue) << id;
}

// A device line whose ID is damaged into another duct of the project, or
// into a digit damage of its own: the file is refused, or it opens with
// every duct its device lines name a device, none of them dropped. The
// project has two devices (630, and 140 ahead of main 240) and a hood
// moved up a duct (21 inserted upstream of 20, which has a duct upstream
// but enters 140 as a branch); the ducts a device can be are those with a
// duct upstream that run straight into the next: 140, 240, 340 and 630.
TEST_F(RefusedOpen, ADeviceLineNamingADuctThatCannotBeADeviceIsRefused) {
    testing::BuildStraightLineSystem(4);
    ASSERT_TRUE(InsertId(20, 21).done);
    g.CurrentId = 140;
    std::string message;
    ASSERT_TRUE(SetAirCleanerFromCheckBox(true, message)) << message;
    RebuildIdGraph();
    SequenceAllIds();
    ComputeSystem();
    const auto lines = SplitLines(Save("devices.seg"));
    RestoreStore(*open);
    ASSERT_EQ(lines[27].substr(0, 6), "1,630,");
    ASSERT_EQ(lines[28].substr(0, 6), "2,140,");
    ASSERT_EQ(lines[29].substr(0, 4), "3,0,");
    const Int ducts[] = {10, 20, 21, 30, 40, 140, 240, 340, 630, 639, 640, 641};
    const std::set<Int> canBeDevices = {140, 240, 340, 630};

    int refused = 0, opened = 0;
    for (std::size_t line = 28; line <= 37; ++line) {
        const std::string was = RawItems(lines[line - 1]).at(1);
        std::vector<std::string> tries;
        for (Int id : ducts) tries.push_back(std::to_string(id));
        if (was != "0")
            for (const std::string& damage : DigitDamages(was))
                if (damage != "-0") tries.push_back(damage);
        for (const std::string& to : tries) {
            if (to == was) continue;
            const std::string what = "line " + std::to_string(line) + ": " + was + " -> " + to;
            auto changed = lines;
            auto items = RawItems(changed[line - 1]);
            items[1] = to;
            changed[line - 1] = JoinItems(items);
            // The devices as the program writes them: from the first line
            // on, each once, the lines after them naming none and carrying
            // nothing (a device line damaged into 0 leaves its values on a
            // line naming none), and as many as the general section counts
            // (two).
            std::vector<Int> named;
            bool packed = true;
            bool noneBefore = false;
            for (std::size_t n = 28; n <= 37; ++n) {
                const auto items = RawItems(changed[n - 1]);
                const Int id = static_cast<Int>(std::stoi(items.at(1)));
                if (id < 0) packed = false;
                if (id > 0) {
                    if (noneBefore) packed = false;
                    named.push_back(id);
                }
                if (id == 0) {
                    noneBefore = true;
                    for (std::size_t item = 2; item <= 8; ++item)
                        if (std::stod(items.at(item)) != 0) packed = false;
                }
            }
            const std::set<Int> distinct(named.begin(), named.end());
            const bool sound =
                packed && distinct.size() == named.size() && named.size() == 2 &&
                std::all_of(named.begin(), named.end(), [&](Int id) { return canBeDevices.contains(id); });

            fs::remove(Path("damaged.seg"));
            std::ofstream(Path("damaged.seg"), std::ios::binary) << JoinLines(changed);
            ui.clear();
            const bool open_ = OpenProjectFile(Path("damaged.seg"));
            EXPECT_EQ(open_, sound) << what << "\n" << ui.lastMessage();
            if (!open_) {
                ++refused;
                ASSERT_EQ(ui.messages.size(), 1u) << what;
                EXPECT_NE(ui.lastMessage().find("The file is damaged: "), std::string::npos)
                    << what << "\n" << ui.lastMessage();
                g.ErrorLocation = open->ErrorLocation;
                EXPECT_TRUE(g == *open) << what;
            } else {
                ++opened;
                EXPECT_EQ(g.NumberOfAirCleaners, static_cast<Int>(named.size())) << what;
                for (Int id : named) EXPECT_GE(g.AirCleanerNo[id], 1) << what << ", duct " << id;
                EXPECT_EQ(g.NumberOfIdsInUse, 12) << what;
            }
            RestoreStore(*open);
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

// A device line damaged into naming no device ("0", "00") or a negative ID,
// into naming the device of the line before it (two devices in a row, 630
// ahead of 652), or with 630 changed to 652 (which the next line names):
// each had opened as another project (a device gone with its known values,
// the fan's pressure moving; or 652 a device with 630's values and 630 a
// plain duct). The program never writes these: each is refused with its
// line, and the project open stays. The same file with its device line
// whole opens with both devices and their values; a freed slot ahead of a
// device, as older layouts were written, opens as before.
TEST_F(RefusedOpen, ADeviceLineDamagedIntoNoneOrIntoItsNeighbourIsRefused) {
    const std::string folder = TARMELO_TEST_PROJECTS "/devices/";
    const std::string idZero = TempFolder::Read(folder + "device_line_id_0.seg");
    const auto withLine28 = [&](const std::string& from, const std::string& to) {
        std::string text = idZero;
        const std::size_t at = text.find("\r\n" + from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at + 2, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const std::string noneWithValues =
        "an air-cleaning-device line names no duct, yet carries a device's known values on line 28.";
    const Case cases[] = {
        {"line 28 names 0", idZero, noneWithValues},
        {"line 28 names 00", withLine28("1,0,2,", "1,00,2,"), noneWithValues},
        {"line 28 names -630", withLine28("1,0,2,", "1,-630,2,"),
         "an air-cleaning device names ID -630 (duct IDs run from 1 to 1001) on line 28."},
        {"line 29 names 630 as line 28 does", TempFolder::Read(folder + "device_line_repeat.seg"),
         "an air-cleaning device names duct 630, which line 28 names already on line 29."},
        {"line 28 names 652 as line 29 does", TempFolder::Read(folder + "device_line_moved.seg"),
         "an air-cleaning device names duct 652, which line 28 names already on line 29."},
        {"line 28 names none, line 29 names 652",
         withLine28("1,0,2,3600,0,1.8,0.99520564,0,0.5,", "1,0,0,0,0,0,0,0,0,"),
         "an air-cleaning device names duct 652 after line 28, which names none (the devices are listed from the "
         "first line on) on line 29."},
    };
    for (const Case& c : cases) ExpectRefused(c.text, c.says, c.what);

    // Whole: 630 then 652, each with its values.
    const auto opens = [&](const std::string& text) {
        fs::remove(Path("whole.seg"));
        std::ofstream(Path("whole.seg"), std::ios::binary) << text;
        ui.clear();
        return OpenProjectFile(Path("whole.seg"));
    };
    ASSERT_TRUE(opens(withLine28("1,0,", "1,630,"))) << ui.lastMessage();
    EXPECT_EQ(g.NumberOfAirCleaners, 2);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
    EXPECT_EQ(g.AirCleanerIdBySlot[2], 652);
    EXPECT_EQ(g.AirCleanerKnownSP[1], 2.0f);
    EXPECT_EQ(g.AirCleanerKnownAirflow[1], 3600.0f);
    EXPECT_EQ(g.AirCleanerSPfixed[1], 0.5f);
    EXPECT_NEAR(g.DuctSP[kFanInletId], -4.75, 0.01);
    RestoreStore(*open);

    // The same freed slot in a file of an older version: its writer left a
    // device's slot in its place with its values; the device after it is
    // the project's one device.
    std::string older = idZero;
    older.replace(older.find("8.23"), 4, "8.1");
    ASSERT_TRUE(opens(older)) << ui.lastMessage();
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 652);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    RestoreStore(*open);
}

// The device lines as every version numbers them (1, 2, ... in order), and
// as many devices as the general section counts: a line lost, doubled or
// out of order, or a count that disagrees with the lines. The reader took
// the lines as they came and stopped at the tenth number: the start-up
// project with its one device line deleted opened with no device, the
// known 3,627.658 cfm of device 630 gone, the duct into it resized from 18
// to 16 in. and its entry coefficient from 1.25 to 0, while the count still
// said one device; with line 32 of ten devices deleted, nine devices of
// the ten counted. Each is refused with its line, and the project open
// stays.
TEST_F(RefusedOpen, DeviceLinesOutOfTheirNumbersOrTheCountAreRefusedWithTheirLine) {
    testing::BuildStraightLineSystem(4);
    ASSERT_TRUE(InsertId(20, 21).done);
    g.CurrentId = 140;
    std::string message;
    ASSERT_TRUE(SetAirCleanerFromCheckBox(true, message)) << message;
    RebuildIdGraph();
    SequenceAllIds();
    ComputeSystem();
    const auto lines = SplitLines(Save("devices.seg"));
    RestoreStore(*open);
    ASSERT_EQ(lines[20].substr(0, 13), "\"No coll=\",2,");
    ASSERT_EQ(lines[27].substr(0, 6), "1,630,");
    ASSERT_EQ(lines[28].substr(0, 6), "2,140,");
    ASSERT_EQ(lines[36].substr(0, 5), "10,0,");

    const auto edited = [&](const std::function<void(std::vector<std::string>&)>& edit) {
        auto changed = lines;
        edit(changed);
        return JoinLines(changed);
    };
    // Line n (from 1) deleted, doubled, swapped with the next; item k of it replaced.
    const auto without = [&](std::size_t n) { return edited([n](auto& l) { l.erase(l.begin() + long(n - 1)); }); };
    const auto doubled = [&](std::size_t n) { return edited([n](auto& l) { l.insert(l.begin() + long(n - 1), l[n - 1]); }); };
    const auto swapped = [&](std::size_t n) { return edited([n](auto& l) { std::swap(l[n - 1], l[n]); }); };
    const auto withItem = [&](std::size_t n, std::size_t k, const std::string& item) {
        return edited([&](auto& l) {
            auto items = RawItems(l[n - 1]);
            items.at(k) = item;
            l[n - 1] = JoinItems(items);
        });
    };
    const auto outOfNumber = [](int numbered, int due, int line) {
        return "the air-cleaning-device line numbered " + std::to_string(numbered) + " stands where number " +
               std::to_string(due) + " is due (the lines are numbered 1 to 10) on line " + std::to_string(line) + ".";
    };
    const std::string folder = TARMELO_TEST_PROJECTS "/devices/";
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"the line of device 630 deleted", without(28), outOfNumber(2, 1, 28)},
        {"the line of device 140 deleted", without(29), outOfNumber(3, 2, 29)},
        {"a line naming no device deleted", without(33), outOfNumber(7, 6, 33)},
        {"the tenth line deleted", without(37), "the text \"start run arrays\" stands where a number is due on line 37."},
        {"the line of device 630 doubled", doubled(28), outOfNumber(1, 2, 29)},
        {"the lines of 630 and 140 swapped", swapped(28), outOfNumber(2, 1, 28)},
        {"two lines naming none swapped", swapped(31), outOfNumber(5, 4, 31)},
        {"a line numbered 0", withItem(30, 0, "0"), outOfNumber(0, 3, 30)},
        {"a line numbered 11", withItem(37, 0, "11"), outOfNumber(11, 10, 37)},
        {"the count 2 made 1", withItem(21, 1, "1"),
         "the file counts 1 air-cleaning device, but its device lines name 2 on line 21."},
        {"the count 2 made 3", withItem(21, 1, "3"),
         "the file counts 3 air-cleaning devices, but its device lines name 2 on line 21."},
        {"the count 2 made 0", withItem(21, 1, "0"),
         "the file counts no air-cleaning device, but its device lines name 2 on line 21."},
        // 240 could be a device, and the line carries nothing a device
        // would not: only the count tells it from a device of the project.
        {"a line naming none made to name 240", withItem(30, 1, "240"),
         "the file counts 2 air-cleaning devices, but its device lines name 3 on line 21."},
        {"the start-up project with its device line deleted", TempFolder::Read(folder + "start_up_device_line_deleted.seg"),
         outOfNumber(2, 1, 28)},
        {"ten devices, line 32 deleted", TempFolder::Read(folder + "ten_devices_line32_deleted.seg"), outOfNumber(6, 5, 32)},
    };
    for (const Case& c : cases) ExpectRefused(c.text, c.says, c.what);

    // Whole, the file opens with both devices.
    fs::remove(Path("whole.seg"));
    std::ofstream(Path("whole.seg"), std::ios::binary) << JoinLines(lines);
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(Path("whole.seg"))) << ui.lastMessage();
    EXPECT_EQ(g.NumberOfAirCleaners, 2);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
    EXPECT_EQ(g.AirCleanerIdBySlot[2], 140);
}

// One digit of an ID or a link lost, added or changed, or the item written as
// -0, anywhere in a project of 30 branches: the file is refused, or it opens
// whole, every duct of the file in use with the links it was saved with.
// Whole are the damages that leave the number as it was ("0140", "-0" for
// 0), and those to the links of the fan chain, which are fixed (639 -> 640
// -> 641, and the discharge end into the root or into nothing, which the
// numbering of the tree ties to the root again).
TEST_F(DamagedProject, OneDigitDamageToAnIdOrLinkIsRefusedOrOpensWhole) {
    testing::BuildStraightLineSystem(30);
    const auto built = SnapshotStore();
    RestoreStore(*open);
    std::vector<Int> ids;
    for (std::size_t r = 0; r < 63; ++r) ids.push_back(RecordId(r));
    const auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos ? std::stoi(text) : -1;
    };

    int refused = 0, whole = 0;
    const auto tryDamage = [&](std::size_t r, std::size_t n, std::size_t item, const std::string& to) {
        const std::size_t line = RecordLine(r, n);
        const std::string from = RawItems(lines[line - 1]).at(item);
        const std::string what = "line " + std::to_string(line) + " item " + std::to_string(item) + ": " + from +
                                 " -> " + to;
        const Int id = RecordId(r);
        const int value = number(to);
        const bool fixedLink = (id == kFanInletId && item == 5) || (id == kFanId && (item == 2 || item == 5)) ||
                               (id == kFanOutletId && item == 2);
        const bool dischargeUnlinked = id == kFanOutletId && n == 13 && item == 5 && value == 0;
        const bool expectWhole = value == number(from) ||
                                 (n == 13 && item >= 2 && fixedLink && value >= 0 && value <= 1001) || dischargeUnlinked;
        fs::remove(Path("damaged.seg"));
        std::ofstream(Path("damaged.seg"), std::ios::binary) << WithItem(line, item, to);
        ui.clear();
        const bool opened = OpenOrSaveFile(kFalse, Path("damaged.seg"), ".SEG");
        EXPECT_EQ(opened, expectWhole) << what << "\n" << ui.lastMessage();
        if (!opened) {
            ++refused;
            ASSERT_EQ(ui.messages.size(), 1u) << what;
            EXPECT_NE(ui.lastMessage().find("The file is damaged: "), std::string::npos) << what << "\n" << ui.lastMessage();
            return;
        }
        ++whole;
        EXPECT_EQ(g.NumberOfIdsInUse, 63) << what;
        for (Int each : ids) {
            EXPECT_EQ(g.IdInUse[each], kTrue) << what << ", duct " << each;
            Links expected = LinksOf(*built, each);
            if (each == kFanOutletId && dischargeUnlinked) expected.down = 0;
            EXPECT_TRUE(LinksOf(g, each) == expected) << what << ", duct " << each;
        }
        RestoreStore(*open);
    };
    for (std::size_t r = 0; r < 63; ++r) {
        // The ID of the line that opens the record, and of its links line.
        for (std::size_t n : {2, 13}) {
            const std::size_t item = n == 2 ? 1 : 0;
            for (const auto& to : DigitDamages(RawItems(lines[RecordLine(r, n) - 1]).at(item))) tryDamage(r, n, item, to);
        }
        // The four links.
        for (std::size_t item = 2; item <= 5; ++item)
            for (const auto& to : DigitDamages(RawItems(lines[RecordLine(r, 13) - 1]).at(item))) tryDamage(r, 13, item, to);
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(refused, 0);
    // The model open before a refusal is the one open after all of them.
    g.ErrorLocation = open->ErrorLocation;
    EXPECT_TRUE(g == *open);
}

// Projects of the shapes the program builds and edits, saved and opened
// again through File > Open: every duct comes back with its links.
TEST_F(ProjectFile, ProjectsOfEveryShapeOpenWhole) {
    struct Case {
        const char* what;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"4 branches", [] { testing::BuildStraightLineSystem(4); }},
        {"4 branches with flexible duct", [] { testing::BuildStraightLineSystem(4, kTrue); }},
        {"30 branches with flexible duct", [] { testing::BuildStraightLineSystem(30, kTrue); }},
        {"395 branches", [] { testing::BuildStraightLineSystem(395); }},
        {"two ducts after the fan",
         [] {
             testing::BuildStraightLineSystem(4);
             ASSERT_TRUE(InsertId(641, 700).done);
             ASSERT_TRUE(InsertId(700, 701).done);
         }},
        {"a device inserted, a duct renumbered, another cut off",
         [] {
             testing::BuildStraightLineSystem(6);
             ASSERT_TRUE(InsertId(240, 31).done);
             ASSERT_TRUE(InsertId(10, 9).done);
             g.CurrentId = 10;
             std::string message;
             ASSERT_TRUE(SetAirCleanerFromCheckBox(true, message)) << message;
             ASSERT_TRUE(RenumberId(30, 35).done);
             ASSERT_TRUE(ChopId(60).done);
             ASSERT_TRUE(DisconnectId(20).done);
         }},
        {"clones and a plenum",
         [] {
             testing::BuildStraightLineSystem(6);
             AssignToListOfCloneMasters(10);
             CloneAll(10);
             CopyMastersToClones();
             ListPlenumMembers(140);
             ApplyCommonDiameter();
         }},
        // A junction left with one branch link: the file keeps the branch
        // link, and the model turns it collinear after the save.
        {"one branch link alone",
         [] {
             testing::BuildStraightLineSystem(4);
             g.UPb2[140] = g.UPcoll[140];
             g.UPcoll[140] = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        SetProgramDefaults();
        c.build();
        if (::testing::Test::HasFatalFailure()) return;
        RebuildIdGraph();
        SequenceAllIds();
        ComputeSystem();
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE("save " + std::to_string(save));
            // The links as written: the save may turn a lone branch link
            // collinear in the model after writing it.
            const auto saved = SnapshotStore();
            Save("shape.seg");
            ui.clear();
            ASSERT_TRUE(OpenProjectFile(Path("shape.seg"))) << ui.lastMessage();
            EXPECT_EQ(ui.lastMessage(), "File opened: " + Path("shape.seg"));
            EXPECT_EQ(g.NumberOfIdsInUse, saved->NumberOfIdsInUse);
            for (Int id = 1; id <= kMaxDuctId; ++id) {
                EXPECT_EQ(g.IdInUse[id], saved->IdInUse[id]) << id;
                if (saved->IdInUse[id]) {
                    EXPECT_TRUE(LinksOf(g, id) == LinksOf(*saved, id)) << id;
                }
            }
        }
    }
}

// An older version's records end after line 33; a newer one's do not.
TEST_F(ProjectFile, RecordsOfEachVersionEndWhereItsLayoutEnds) {
    BuildVersionFixture();
    g.DiameterListFileName.clear();
    const SegFile saved = SegFile::Parse(Save());
    for (const char* version : {"7.9301", "7.94", "8.23"}) {
        SCOPED_TRACE(version);
        SegFile file = saved;
        file.ToVersion(version);
        const bool shortRecords = std::stof(version) <= 7.9301f;
        ResetStore();
        SetProgramDefaults();
        ui.clear();
        EXPECT_TRUE(OpenText(file.Text())) << ui.lastMessage();
        if (shortRecords) continue;
        file.records.back().resize(33);
        ResetStore();
        SetProgramDefaults();
        ui.clear();
        EXPECT_FALSE(OpenText(file.Text()));
        EXPECT_NE(ui.lastMessage().find("the file ends before its last item on line " +
                                        std::to_string(39 - (std::stof(version) <= 7.945f ? 1 : 0) +
                                                       53 * (file.records.size() - 1) + 33) +
                                        "."),
                  std::string::npos)
            << ui.lastMessage();
    }
}

// ---- Mends: nothing of the previous project shows through ----

TEST_F(ProjectFile, PreviousProjectDoesNotLeakIntoTheOpenedOne) {
    // Project B uses 630 as a plain duct.
    Link(10, 630, Entry::coll);
    LinkFanChain(630);
    RebuildIdGraph();
    Save("b.seg");

    // The system open before has its device on 630 and values the file of B
    // does not carry.
    ResetStore();
    SetProgramDefaults();
    BuildSmallSystem();
    g.ElbowRD[10] = 2.5f;
    g.Comment[140] = "old main";
    g.Qdry[140] = 4000;
    SetProgramDefaults();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("b.seg"), ".SEG"));
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_NE(g.DuctType[630], 9);
    EXPECT_EQ(g.ElbowRD[10], 0.0f);
    EXPECT_EQ(g.Comment[140], "");
    EXPECT_EQ(g.Qdry[140], 0.0f);
    EXPECT_EQ(g.IdInUse[140], kFalse);
    EXPECT_EQ(g.IdInUse[630], kTrue);
}

TEST_F(ProjectFile, SlotHoodKeepsItsSettingsWhenReopened) {
    BuildSmallSystem();
    g.Qdry[10] = 1000;
    g.SlotComputedVariable[10] = 3;
    g.Nslot[10] = 2;
    g.Hslot[10] = 1;
    g.Lslot[10] = 36;
    g.Fslot[10] = 1.78f;
    ComputeSlotVelocityAndSP(10);
    ASSERT_GT(g.SlotArea[10], 0.0f);
    const auto slotted = SnapshotStore();
    Save("a.seg");

    // Another project in which 10 is not a hood.
    ResetStore();
    SetProgramDefaults();
    LinkFanChain(5);
    RebuildIdGraph();
    Save("b.seg");

    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("b.seg"), ".SEG"));
    SetProgramDefaults();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("a.seg"), ".SEG"));
    EXPECT_EQ(g.SlotComputedVariable[10], 3);
    EXPECT_EQ(g.SlotArea[10], slotted->SlotArea[10]);
    EXPECT_EQ(g.Vslot[10], slotted->Vslot[10]);
    EXPECT_EQ(g.SPslot[10], slotted->SPslot[10]);
    EXPECT_EQ(g.Nslot[10], 2.0f);
    EXPECT_EQ(g.Lslot[10], 36.0f);
    EXPECT_EQ(g.Hslot[10], 1.0f);
}

TEST_F(ProjectFile, TextsWithQuotesCommasAndAccentsKeepEveryLaterItem) {
    BuildSmallSystem();
    g.Comment[10] = "6\" hood, \"left\" side, Größe 3";
    g.TakeoffDiameter[10] = 6;
    g.TakeoffVelocity[10] = 4500;
    g.ProjectInfo[0] = "Plant \"B\", Zürich";
    g.ProjectInfo[1] = "Łódź, ×2";
    g.Comment[20] = "\"";
    g.Qdry[20] = 555;
    Save();
    ResetStore();
    SetProgramDefaults();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, Path("plant.seg"), ".SEG")) << ui.lastMessage();
    EXPECT_EQ(g.Comment[10], "6'' hood, ''left'' side, Größe 3");
    EXPECT_EQ(g.TakeoffDiameter[10], 6.0f);
    EXPECT_EQ(g.TakeoffVelocity[10], 4500.0f);
    EXPECT_EQ(g.ProjectInfo[0], "Plant ''B'', Zürich");
    EXPECT_EQ(g.ProjectInfo[1], "Łódź, ×2");
    EXPECT_EQ(g.Comment[20], "''");
    EXPECT_EQ(g.Qdry[20], 555.0f);
}

// ---- Damaged files never crash the reader or half-change the model ----

class DamagedFiles : public ProjectFile {
protected:
    enum class Open { reader, command };
    // Opens text on the model as it stands, through the reader alone or as
    // File > Open does (read, laid out, computed); checks that the open ends
    // in "File opened: " or in exactly one error text, and that after an
    // error the model is the one before. Returns whether it opened.
    bool OpenAndCheck(const std::string& text, const Store& before, const std::string& what,
                      Open how = Open::reader) {
        ui.clear();
        fs::remove(Path("in.seg"));  // a new file each time: rewriting one in place makes some file systems flush
        std::ofstream(Path("in.seg"), std::ios::binary) << text;
        const bool opened = how == Open::reader ? OpenOrSaveFile(kFalse, Path("in.seg"), ".SEG")
                                                : OpenProjectFile(Path("in.seg"));
        EXPECT_FALSE(ui.messages.empty()) << what;
        if (opened) {
            EXPECT_EQ(ui.messages.empty() ? "" : ui.messages[0].prompt, "File opened: " + Path("in.seg")) << what;
            // What the reader accepts, the engine computes.
            if (how == Open::command) {
                EXPECT_EQ(testing::ErrorNumberOf([] { ComputeSystem(); }), 0) << what;
            }
        } else {
            EXPECT_EQ(ui.messages.size(), 1u) << what;
            EXPECT_EQ(ui.lastMessage().rfind("ERROR!", 0), 0u) << what;
            g.ErrorLocation = before.ErrorLocation;
            EXPECT_TRUE(g == before) << what;
        }
        RestoreStore(before);
        return opened;
    }
};

// Every prefix, in eight interleaved shares that the test runner can run
// side by side (the sanitizer build is slow at copying the model). Only the
// whole file opens (with or without its last line end).
class EveryPrefix : public DamagedFiles, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPrefix, OfASavedFile) {
    LinkFanChain(10);
    g.Comment[10] = "hood, \"A\"";
    RebuildIdGraph();
    const std::string text = Save();
    const auto before = SnapshotStore();
    for (std::size_t n = static_cast<std::size_t>(GetParam()); n <= text.size(); n += 8) {
        const bool opened = OpenAndCheck(text.substr(0, n), *before, "prefix " + std::to_string(n));
        ASSERT_EQ(opened, n >= text.size() - 2) << "prefix " << n << " of " << text.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, EveryPrefix, ::testing::Range(0, 8));

TEST_F(DamagedFiles, BytesChangedAtRandomPlaces) {
    BuildVersionFixture();
    g.DiameterListFileName.clear();
    const std::string text = Save();
    const auto before = SnapshotStore();
    std::mt19937 random(8231001);
    std::uniform_int_distribution<std::size_t> place(0, text.size() - 1);
    std::uniform_int_distribution<int> count(1, 6);
    const std::string alphabet = "0123456789-.,\"\r\nE+ x\xff";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int opened = 0;
    for (int copy = 0; copy < 300; ++copy) {
        std::string damaged = text;
        for (int k = count(random); k > 0; --k) damaged[place(random)] = alphabet[pick(random)];
        if (OpenAndCheck(damaged, *before, "copy " + std::to_string(copy), Open::command)) ++opened;
    }
    // Most changes hit a number or the layout; some leave a file that is
    // whole (a digit for a digit): both kinds were met.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, 300);
}

}  // namespace
}  // namespace tml
