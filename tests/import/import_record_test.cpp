// What the import remembers of a card and where a card lies: the record of
// imported files keyed by the card's volume, the day folders' names, and the
// removable volumes of a mount table.
#include "import/import_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "import/capture_date.h"
#include "platform/mount_table.h"
#include "tests/support/temp_dir.h"

namespace picsort::import {
namespace {

using platform::MountEntry;

TEST(ImportRecord, HoldsWhatWasSavedForTheSameVolumeAcrossMountPoints) {
  testing::TempDir state;
  const timespec time{1700000000, 123456789};
  const std::string odd = "/media/u/EOS/DCIM/100A/IMG\t0001\n.JPG";  // names may hold tabs and newlines
  {
    ImportRecord record(state.file("imported"), {"/media/u/EOS", "uuid:1234-ABCD"});
    ASSERT_EQ(record.load(), 0);  // no record yet
    record.add("/media/u/EOS/DCIM/100A/IMG_0001.JPG", 4000, time, "/pictures/IMG_0001.JPG");
    record.add(odd, 10, time, "/pictures/odd.JPG");
    ASSERT_EQ(record.save(), 0);
  }
  // The same card mounted elsewhere next time: its paths on the card are what count.
  ImportRecord again(state.file("imported"), {"/run/media/u/EOS", "uuid:1234-ABCD"});
  ASSERT_EQ(again.load(), 0);
  EXPECT_TRUE(again.holds("/run/media/u/EOS/DCIM/100A/IMG_0001.JPG", 4000, time));
  EXPECT_TRUE(again.holds("/run/media/u/EOS/DCIM/100A/IMG\t0001\n.JPG", 10, time));
  // Another size or time is another file (the camera reused the name after a format).
  EXPECT_FALSE(again.holds("/run/media/u/EOS/DCIM/100A/IMG_0001.JPG", 4001, time));
  EXPECT_FALSE(again.holds("/run/media/u/EOS/DCIM/100A/IMG_0001.JPG", 4000, timespec{1700000000, 0}));
  // Another card knows nothing of it.
  ImportRecord other(state.file("imported"), {"/media/u/EOS", "uuid:9999-0000"});
  ASSERT_EQ(other.load(), 0);
  EXPECT_FALSE(other.holds("/media/u/EOS/DCIM/100A/IMG_0001.JPG", 4000, time));
}

TEST(ImportRecord, ALineCutShortByACrashIsPassedOver) {
  testing::TempDir state;
  const timespec time{1700000000, 5};
  {
    ImportRecord record(state.file("imported"), {"/card", "uuid:1"});
    record.add("/card/a.jpg", 1, time, "/t/a.jpg");
    ASSERT_EQ(record.save(), 0);
  }
  ImportRecord probe(state.file("imported"), {"/card", "uuid:1"});
  {
    FILE* file = std::fopen(probe.path().c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs("2\t1700000000.000000005\t/b.j", file);  // no target, no newline
    std::fclose(file);
  }
  ASSERT_EQ(probe.load(), 0);
  EXPECT_TRUE(probe.holds("/card/a.jpg", 1, time));
  EXPECT_FALSE(probe.holds("/card/b.j", 2, time));
}

TEST(CardVolume, TheUuidNamesTheVolumeAndTheDeepestMountHoldsTheFolder) {
  testing::TempDir dev;
  dev.write("sdz1", "");
  ASSERT_EQ(::mkdir(dev.file("by-uuid").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("../sdz1", dev.file("by-uuid/1234-ABCD").c_str()), 0);
  const std::vector<MountEntry> mounts{{"/dev/vda1", "/", "ext4"}, {dev.file("sdz1"), "/media/u/EOS", "vfat"}};
  platform::DeviceFolders folders;
  folders.byUuid = dev.file("by-uuid");
  const CardVolume card = cardVolumeOf("/media/u/EOS/DCIM/", mounts, folders);
  EXPECT_EQ(card.mountPoint, "/media/u/EOS");
  EXPECT_EQ(card.identity, "uuid:1234-ABCD");
  // A folder beside the mount point whose name starts the same is not on it.
  EXPECT_EQ(cardVolumeOf("/media/u/EOS2/DCIM/", mounts, folders).mountPoint, "/");
}

TEST(DayFolder, PatternsGiveTheDayAndStayOneFolder) {
  const CalendarDay day{2024, 5, 6};
  struct Case {
    const char* pattern;
    const char* name;
  };
  for (const Case c : {Case{"YYYY-MM-DD", "2024-05-06"}, Case{"YYYYMMDD 旅行", "20240506 旅行"},
                       Case{"YYYY/MM", "2024-05"}, Case{"..", "2024-05-06"}, Case{"", "2024-05-06"}}) {
    EXPECT_EQ(dayFolderName(c.pattern, day), c.name) << c.pattern;
  }
}

TEST(DayFolder, AFileWithoutExifHasNoExifDay) {
  testing::TempDir dir;
  EXPECT_FALSE(exifDayTaken(dir.write("clip.MOV", "not a picture")).has_value());
  EXPECT_FALSE(exifDayTaken(dir.file("missing.JPG")).has_value());
}

TEST(MountTable, RemovableVolumesByLabelFromAFakeTable) {
  testing::TempDir dev;
  for (const char* name : {"sdz1", "sdy1", "vdz1"}) dev.write(name, "");
  ASSERT_EQ(::mkdir(dev.file("by-label").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("../sdz1", dev.file("by-label/EOS\\x20DIGITAL").c_str()), 0);
  // The kernel's flags: sdy is a card reader's disk, vdz a fixed disk.
  for (const char* folder : {"block", "block/sdy", "block/sdy/sdy1", "block/vdz1"}) {
    ASSERT_EQ(::mkdir(dev.file(folder).c_str(), 0700), 0);
  }
  dev.write("block/sdy/removable", "1\n");
  dev.write("block/vdz1/removable", "0\n");
  ASSERT_EQ(::symlink("sdy/sdy1", dev.file("block/sdy1").c_str()), 0);
  const std::string table =
      "/dev/vda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "garbage\n" +
      dev.file("sdz1") + " /media/u/EOS\\040DIGITAL vfat rw 0 0\n" + dev.file("sdy1") + " /mnt/reader exfat rw 0 0\n" +
      dev.file("vdz1") + " /srv/data ext4 rw 0 0\n";
  const std::vector<MountEntry> entries = platform::parseMountTable(table);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[2].mountPoint, "/media/u/EOS DIGITAL");
  platform::DeviceFolders folders;
  folders.byLabel = dev.file("by-label");
  folders.sysBlock = dev.file("block");
  const std::vector<platform::RemovableVolume> volumes = platform::removableVolumes(entries, folders);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0].mountPoint, "/media/u/EOS DIGITAL");
  EXPECT_EQ(volumes[0].label, "EOS DIGITAL");
  EXPECT_EQ(volumes[1].mountPoint, "/mnt/reader");
  EXPECT_EQ(volumes[1].label, "reader");  // no label link: the mount point's name
}

}  // namespace
}  // namespace picsort::import
