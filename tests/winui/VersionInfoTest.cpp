// The version reader over real version resources of the fixture DLLs.
#include "winui/system/VersionInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PELK_FIXTURE_DIR) + "/" + name;
}

} // namespace

TEST(VersionInfo, ReadsTheStringsOfTheFirstTranslation) {
    struct Case {
        const char* File;
        bool Valid;
        const char* Version;
        const char* Description;
    };
    const Case cases[] = {
        {"fx_netlib.dll", true, "2000.080.194.00", "PELK fixture client network library"},
        // No FileVersion string: the fixed file version, joined by points.
        {"fx_netlib_fixedver.dll", true, "1.2.3.4", "PELK fixture library without a FileVersion string"},
        // Larger than the reader's first read.
        {"fx_longversion.dll", true, "9.8.7.6 (long)", "PELK fixture with a long version resource"},
        {"fx_netlib_nover.dll", false, "", ""},
        {"no_such_file.dll", false, "", ""},
    };
    for (const Case& c : cases) {
        const TVersionInfo info(Fixture(c.File));
        EXPECT_EQ(info.Valid(), c.Valid) << c.File;
        EXPECT_EQ(info.FileVersion(), c.Version) << c.File;
        EXPECT_EQ(info.FileDescription(), c.Description) << c.File;
    }
}
