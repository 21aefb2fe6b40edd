/*
 * Checks which paths come out for given environment variables, and which directories are created
 * by asking. The fixture points HOME at a folder inside a temporary directory that does not exist
 * yet, so default paths land there and anything created can be seen. Permissions double as the
 * test of existence.
 */
#include "engine/platform/SavePaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

// Gives 0 when the path cannot be looked up, so comparing with 0 means "not there". The mask drops
// the file-type bits.
mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class SavePathsTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("HOME", home); }

    ScopedEnvironment environment;
    TempDir dir;
    // Built from `dir`, so it must stay declared after it.
    std::string home = dir.file("home");
};

TEST_F(SavePathsTest, DefaultDirectoryFollowsXdgDataHomeWhenItIsAbsolute)
{
    // A relative path is treated like an unset variable: both fall back to the folder under HOME.
    const struct {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } cases[] = {
        {std::nullopt, home + "/.local/share/totembound"},
        {"", home + "/.local/share/totembound"},
        {"relative/data", home + "/.local/share/totembound"},
        {dir.file("xdg"), dir.file("xdg/totembound")},
    };
    for (const auto& c : cases) {
        if (c.xdgDataHome)
            environment.set("XDG_DATA_HOME", *c.xdgDataHome);
        else
            environment.unset("XDG_DATA_HOME");

        EXPECT_EQ(eng::SavePaths::defaultDataDirectory(), c.expected) << c.expected;
        EXPECT_EQ(permissionsOf(c.expected), 0700u) << c.expected;
    }
    // Parents made along the way are private too, not just the last folder.
    EXPECT_EQ(permissionsOf(home + "/.local"), 0700u);
}

TEST_F(SavePathsTest, StateDirectoryFollowsXdgStateHome)
{
    environment.unset("XDG_STATE_HOME");
    EXPECT_EQ(eng::SavePaths::stateDirectory(), home + "/.local/state/totembound");
    environment.set("XDG_STATE_HOME", dir.file("state"));
    EXPECT_EQ(eng::SavePaths::stateDirectory(), dir.file("state/totembound"));
    EXPECT_EQ(permissionsOf(dir.file("state/totembound")), 0700u);
}

TEST_F(SavePathsTest, KeyBindingsFileFollowsXdgConfigHomeAndIsNotCreated)
{
    environment.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(eng::SavePaths::keyBindingsFile(), home + "/.config/totembound/keys.conf");
    environment.set("XDG_CONFIG_HOME", dir.file("config"));
    EXPECT_EQ(eng::SavePaths::keyBindingsFile(), dir.file("config/totembound/keys.conf"));
    // Asking for the file creates neither its folder nor, in the first call, HOME itself.
    EXPECT_EQ(permissionsOf(dir.file("config")), 0u);
    EXPECT_EQ(permissionsOf(home), 0u);
}

TEST_F(SavePathsTest, ChosenDirectoryIsCreatedAndUsed)
{
    const std::string chosen = dir.file("saves/slot");
    EXPECT_EQ(eng::SavePaths::dataDirectory(chosen), chosen);
    EXPECT_EQ(permissionsOf(chosen), 0700u);
    // Keeps a value from the surrounding environment from deciding the default.
    environment.unset("XDG_DATA_HOME");
    EXPECT_EQ(eng::SavePaths::dataDirectory(""), home + "/.local/share/totembound");
}

TEST_F(SavePathsTest, DirectoryThatCannotBeMadeGivesNothing)
{
    // A plain file stands in the way, first as the directory itself and then as its parent.
    std::ofstream(dir.file("file")) << "x";
    EXPECT_EQ(eng::SavePaths::dataDirectory(dir.file("file")), "");
    EXPECT_EQ(eng::SavePaths::dataDirectory(dir.file("file/saves")), "");
}

TEST_F(SavePathsTest, StoreFileLivesInTheDataDirectory)
{
    EXPECT_EQ(eng::SavePaths::storeFile("/data/totembound"), "/data/totembound/save.db");
    // A trailing slash must not be doubled.
    EXPECT_EQ(eng::SavePaths::storeFile("/data/totembound/"), "/data/totembound/save.db");
}

} // namespace
