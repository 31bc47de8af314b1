// End to end under Wine: Ferlow.exe with Zel32.dll against zelhost.exe serving the small sample
// board (and a variant of it), each a process of its own. The window is driven through Win32 messages, the message
// boxes are dismissed, and the design the host writes out is checked.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/DesignChanges.h"
#include "testing/DesignModel.h"
#include "testing/FerlowDriver.h"
#include "testing/host_process.h"

namespace {

using C = ferlow::ControlId;
using Texts = std::vector<std::string>;

// Ferlow.exe and zel32.dll copied into a folder of their own.
struct ProgramFolder {
    ProgramFolder() {
        CreateDirectoryA(path.c_str(), nullptr);
        CopyFileA((zel::Directory() + "..\\ferlow\\Ferlow.exe").c_str(), exe.c_str(), FALSE);
        CopyFileA((zel::Directory() + "..\\Zel32\\Zel32.dll").c_str(), dll.c_str(), FALSE);
    }
    ~ProgramFolder() {
        DeleteFileA(exe.c_str());
        DeleteFileA(dll.c_str());
        RemoveDirectoryA(path.c_str());
    }
    const std::string path =
        zel::Directory() + "ferlow-run-" + std::to_string(GetCurrentProcessId());
    const std::string exe = path + "\\Ferlow.exe", dll = path + "\\zel32.dll";
};

// The sample board as it is, or with its multi layer's name spelled as the PCB editor may keep
// it: in small letters between blanks, then a NUL and other bytes. Ferlow and the stand-in
// editor both find the layer by its name cut at the NUL, trimmed and in capitals.
struct Board {
    const char* name;
    const char* multiLayerName;  // in the file's quoting; null: as in the sample
};

void PrintTo(const Board& board, std::ostream* out) { *out << board.name; }

class FerlowEndToEnd : public ::testing::TestWithParam<Board> {
protected:
    // The board's file: the sample itself, or a copy with the multi layer renamed.
    std::string BoardFile() {
        const std::string sample = zel::Directory() + "..\\..\\..\\samples\\small-board.txt";
        if (!GetParam().multiLayerName) return sample;
        std::ifstream in(sample);
        std::stringstream text;
        text << in.rdbuf();
        std::string board = text.str();
        const std::string from = "name=\"MULTI\" kind=2";
        const size_t at = board.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            board.replace(at, from.size(),
                          std::string("name=\"") + GetParam().multiLayerName + "\" kind=2");
        copy_ = zel::Directory() + "ferlow-run-board-in-" + std::to_string(GetCurrentProcessId());
        std::ofstream(copy_, std::ios::binary) << board;
        return copy_;
    }
    ~FerlowEndToEnd() override {
        if (!copy_.empty()) DeleteFileA(copy_.c_str());
    }

private:
    std::string copy_;
};

TEST_P(FerlowEndToEnd, ConnectsPadsAndConvertsViasOfTheSampleBoard) {
    const std::string board = BoardFile();
    const std::string written = zel::Directory() + "ferlow-run-board-" +
                                std::to_string(GetCurrentProcessId());
    zel::HostProcess host("", "ORVEL PCB",
                          "--design \"" + board + "\" --write-design \"" + written + "\"");
    ASSERT_TRUE(host.ready());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Ferlow\\SETTINGS");
    ProgramFolder folder;
    zel::testing::FerlowDriver ferlow(folder.exe, folder.path);
    ASSERT_TRUE(ferlow.Started());

    // Without a net the run refuses to start.
    Texts messages;
    ASSERT_TRUE(ferlow.Select(C::cmbNets, -1));
    ASSERT_TRUE(ferlow.Go(&messages));
    EXPECT_EQ(messages, Texts{"Must select a net!"});

    // Every free pad with a hole, and the vias of V24H12 turned into P80H40 pads, onto SIG1.
    messages.clear();
    ferlow.Check(C::chkAll, true);
    ferlow.Check(C::chkConvertVias, true);
    ferlow.Click(C::opAuto1);
    ASSERT_TRUE(ferlow.Select(C::cmbNets, 3));
    ASSERT_TRUE(ferlow.Select(C::cmbViaConvert, 3));
    ASSERT_TRUE(ferlow.Select(C::cmbPadConvert, 2));
    ASSERT_TRUE(ferlow.Go(&messages));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(ferlow.Text(C::lblItems), " 11");  // the two new pads are walked too

    // Then the remaining free via by matching, onto GND, with the pads left alone.
    ferlow.Check(C::chkPadsConnect, false);
    ferlow.Click(C::opAuto0);
    ASSERT_TRUE(ferlow.Select(C::cmbNets, 2));
    ASSERT_TRUE(ferlow.Go(&messages));
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(ferlow.Close(), 0u);
    EXPECT_EQ(host.Quit(), 0u);
    std::ifstream file(written);
    zel::testing::DesignModel design;
    std::string error;
    ASSERT_TRUE(design.Read(file, &error)) << error;
    Texts items;
    for (const zel::testing::DesignItem& item : design.items)
        items.push_back(zel::testing::Describe(item));
    EXPECT_EQ(items, (Texts{"pad 1 style 0 net 3 at 1000,1000 layer 3",
                            "pad 2 style 0 net 1 at 1100,1000 layer 3",
                            "pad 3 style 2 net 3 at 1200,1000 layer 3",
                            "pad 4 style 1 net 0 at 1300,1000 layer 1",
                            "pad 5 style 1 net 3 at 1400,1000 layer 1",
                            "pad 6 style 5 net 3 at 100,100 layer 3",
                            "pad 7 style 5 net 3 at 2900,100 layer 3",
                            "via 2 style 0 net 2 at 1600,1500 layer 3",
                            "pad 8 style 2 net 3 at 1700,1500 layer 3",
                            "pad 9 style 2 net 3 at 1800,1500 layer 3",
                            "pad 10 style 0 net 2 at 1500,1500 layer 3"}));
    DeleteFileA(written.c_str());
}

INSTANTIATE_TEST_SUITE_P(Boards, FerlowEndToEnd,
                         ::testing::Values(Board{"MultiLayerInCapitals", nullptr},
                                           Board{"MultiLayerNameWithBlanksAndNul",
                                                 " multi\\x00junk"}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
