// Sorting in big folders: a move, a copy, a trash and the undo of a move in
// folders of 3000 and of 50,000 small pictures, with the read-ahead on (the
// default), each timed until the next picture (for the undo, the picture
// brought back) is on show and the window has painted, against the floor of
// the same run: `mv`, `cp` or the trash move by hand (`mv` into the trash
// folder and its .trashinfo written), plus a plain read and bare decode of the
// picture then shown, drawn in a bare window and on the X server. The pictures are small (640 × 480 and 160 × 120), so
// what the list costs shows. Then exec to the first picture on screen in each
// folder, PICSORT against feh on the same folder, both seen from outside on
// the X screen. Runs on the display DISPLAY names, else on an Xvfb it starts;
// either with a window manager (see bench/x11_session.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "bench/screen_watch.h"
#include "bench/x11_flush.h"
#include "bench/x11_session.h"
#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kSizes[] = {3000, 50000};
// The colour of every picture, so the screen shows when one is up.
constexpr picsort::bench::ScreenColour kColour{200, 40, 160};

// One folder of pictures: IMG_00000.JPG is on show when the command is given, IMG_00001.JPG follows it.
struct Folder {
  QTemporaryDir card;
  QString first;
  QString next;
  QString target;  // where the first lands
};

struct Fixture {
  QTemporaryDir home;    // the trash (XDG_DATA_HOME) and the started programs' data
  QTemporaryDir sorted;  // destination 1
  std::map<int, std::unique_ptr<Folder>> folders;
  std::unique_ptr<picsort::bench::BenchWindow> window;
  int shownSize = 0;
};

Fixture* fixture = nullptr;

QString trashFiles() { return fixture->home.path() + QStringLiteral("/data/Trash/files"); }
QString trashInfo() { return fixture->home.path() + QStringLiteral("/data/Trash/info"); }

// A JPEG in the benchmark's colour with a faint pattern, so it decodes like a picture.
std::vector<std::uint8_t> pictureJpeg(int width, int height) {
  picsort::graphics::Dib picture;
  picture.create(width, height, 24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      const int shade = (x ^ y) & 3;
      row[3 * x] = static_cast<std::uint8_t>(kColour.blue + shade);
      row[3 * x + 1] = static_cast<std::uint8_t>(kColour.green + shade);
      row[3 * x + 2] = static_cast<std::uint8_t>(kColour.red + shade);
    }
  }
  std::vector<std::uint8_t> bytes;
  picsort::graphics::encodeJpeg(picture, 90, bytes);
  return bytes;
}

bool makeFolder(Folder& folder, int size, const QString& sorted) {
  const std::vector<std::uint8_t> small = pictureJpeg(160, 120);
  const auto name = [&folder](int i) {
    return folder.card.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
  };
  for (int i = 2; i < size; ++i) {
    if (!picsort::bench::writeBytes(name(i), small)) return false;
  }
  folder.first = name(0);
  folder.next = name(1);
  folder.target = sorted + QStringLiteral("/IMG_00000.JPG");
  const std::vector<std::uint8_t> shown = pictureJpeg(640, 480);
  return picsort::bench::writeBytes(folder.first, shown) && picsort::bench::writeBytes(folder.next, shown);
}

Folder& folderOf(const benchmark::State& state) { return *fixture->folders.at(static_cast<int>(state.range(0))); }

// The window's events run out: the list laid out, the feedback line set, every pending paint done.
void settle() {
  QCoreApplication::processEvents();
  picsort::bench::flushPendingPaints();
}

// The first picture on show in a freshly read list, and its successor read ahead, as after looking at it a while.
void showFirst(const benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  const int size = static_cast<int>(state.range(0));
  if (fixture->shownSize != size) {
    window.goToFolder(folderOf(state).card.path());
    fixture->shownSize = size;
  } else {
    window.refresh();
  }
  window.session().entries().selectRow(0);
  window.session().showSelectedEntry();
  picsort::bench::waitForOpen(window);
  settle();
  QTest::qWait(40);
}

// The floor's way to show a picture: a bare window that draws the decoded pixels.
class PlainView : public QWidget {
 public:
  void show(const std::vector<std::uint8_t>& pixels, int width, int height) {
    image_ = QImage(pixels.data(), width, height, width * 3, QImage::Format_BGR888);
    picsort::bench::paintAndFlush(*this);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

 private:
  QImage image_;
};

PlainView* plainView = nullptr;

// A plain read and bare decode of the picture at `path`, drawn in the plain view and on screen.
void showPlainly(const QString& path, benchmark::State& state) {
  static std::vector<std::uint8_t> bytes, pixels;
  if (!picsort::bench::readWhole(path.toStdString(), bytes)) state.SkipWithError("read failed");
  picsort::bench::bareDecode(bytes, pixels);
  plainView->show(pixels, 640, 480);
}

bool mv(const QString& from, const QString& to) {
  return picsort::bench::runCommand({"mv", from.toStdString(), to.toStdString()});
}

// The trash move by hand: the file into the trash's files folder, then its .trashinfo.
bool trashByHand(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (!mv(path, trashFiles() + QLatin1Char('/') + name)) return false;
  const std::string info = (trashInfo() + QLatin1Char('/') + name + QStringLiteral(".trashinfo")).toStdString();
  const std::string text = "[Trash Info]\nPath=" + path.toStdString() + "\nDeletionDate=2027-01-03T12:00:00\n";
  const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// What was trashed, back in its place, and the trash empty again.
void untrash(const QString& path) {
  for (const QString& name : QDir(trashFiles()).entryList(QDir::Files)) QFile::rename(trashFiles() + '/' + name, path);
  for (const QString& name : QDir(trashInfo()).entryList(QDir::Files)) QFile::remove(trashInfo() + '/' + name);
}

enum class Operation { Move, Copy, Trash, Undo };

void floor(benchmark::State& state, Operation operation) {
  const Folder& folder = folderOf(state);
  for (auto _ : state) {
    if (operation == Operation::Undo) {
      state.PauseTiming();
      QFile::rename(folder.first, folder.target);
      state.ResumeTiming();
    }
    bool done = false;
    switch (operation) {
      case Operation::Move:
        done = mv(folder.first, folder.target);
        break;
      case Operation::Copy:
        done = picsort::bench::runCommand({"cp", folder.first.toStdString(), folder.target.toStdString()});
        break;
      case Operation::Trash:
        done = trashByHand(folder.first);
        break;
      case Operation::Undo:
        done = mv(folder.target, folder.first);
        break;
    }
    showPlainly(operation == Operation::Undo ? folder.first : folder.next, state);
    state.PauseTiming();
    if (operation == Operation::Move) QFile::rename(folder.target, folder.first);
    if (operation == Operation::Copy) QFile::remove(folder.target);
    if (operation == Operation::Trash) untrash(folder.first);
    state.ResumeTiming();
    if (!done) {
      state.SkipWithError("the command failed");
      break;
    }
  }
}

void program(benchmark::State& state, Operation operation) {
  picsort::app::MainWindow& window = **fixture->window;
  const Folder& folder = folderOf(state);
  auto& moveSwitch = *window.findChild<QCheckBox*>(QStringLiteral("delcheckf"));
  auto& destination = *window.findChild<QPushButton*>(QStringLiteral("fol1b"));
  for (auto _ : state) {
    state.PauseTiming();
    moveSwitch.setChecked(operation != Operation::Copy);
    showFirst(state);
    if (operation == Operation::Undo) {
      destination.click();
      settle();
    }
    state.ResumeTiming();
    switch (operation) {
      case Operation::Move:
      case Operation::Copy:
        destination.click();
        break;
      case Operation::Trash:
        window.findChild<QPushButton*>(QStringLiteral("DelBtn"))->click();
        break;
      case Operation::Undo:
        window.findChild<QAction*>(QStringLiteral("Undo1"))->trigger();
        break;
    }
    settle();
    state.PauseTiming();
    const QString expected = operation == Operation::Undo ? folder.first : folder.next;
    const bool done = window.session().picturePath() == expected &&
                      (operation == Operation::Undo || operation == Operation::Trash || QFile::exists(folder.target));
    if (operation == Operation::Move) QFile::rename(folder.target, folder.first);
    if (operation == Operation::Copy) QFile::remove(folder.target);
    if (operation == Operation::Trash) untrash(folder.first);
    state.ResumeTiming();
    if (!done) {
      state.SkipWithError("the command did not end on the expected picture");
      break;
    }
  }
}

void BM_MvAndDecode(benchmark::State& state) { floor(state, Operation::Move); }
void BM_Move(benchmark::State& state) { program(state, Operation::Move); }
void BM_CpAndDecode(benchmark::State& state) { floor(state, Operation::Copy); }
void BM_Copy(benchmark::State& state) { program(state, Operation::Copy); }
void BM_TrashMoveAndDecode(benchmark::State& state) { floor(state, Operation::Trash); }
void BM_Trash(benchmark::State& state) { program(state, Operation::Trash); }
void BM_MvBackAndDecode(benchmark::State& state) { floor(state, Operation::Undo); }
void BM_UndoMove(benchmark::State& state) { program(state, Operation::Undo); }

// Each command right after its floor, for one folder size after the other.
void registerAll() {
  const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
      {"BM_MvAndDecode", BM_MvAndDecode},
      {"BM_Move", BM_Move},
      {"BM_CpAndDecode", BM_CpAndDecode},
      {"BM_Copy", BM_Copy},
      {"BM_TrashMoveAndDecode", BM_TrashMoveAndDecode},
      {"BM_Trash", BM_Trash},
      {"BM_MvBackAndDecode", BM_MvBackAndDecode},
      {"BM_UndoMove", BM_UndoMove}};
  for (const int size : kSizes) {
    for (const auto& [name, function] : benchmarks) {
      benchmark::RegisterBenchmark(name, function)
          ->Arg(size)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(15)
          ->Repetitions(3)
          ->ReportAggregatesOnly(true);
    }
  }
}

// Exec to the first picture on screen: PICSORT and feh on `folder`, turn about, the median of five each.
void execToFirstPicture(const QString& folder, int size) {
  const std::string picsort = (QCoreApplication::applicationDirPath() + QStringLiteral("/picsort")).toStdString();
  const std::vector<std::string> environment{"PICSORT_HOME=" + fixture->home.path().toStdString() + "/picsort",
                                             "XDG_RUNTIME_DIR=" + fixture->home.path().toStdString(),
                                             "QT_QPA_PLATFORM=xcb"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> programs{
      {"PICSORT", {picsort, folder.toStdString()}},
      {"feh --sort filename", {"feh", "--sort", "filename", folder.toStdString()}},
      {"feh", {"feh", folder.toStdString()}}};
  std::map<std::string, std::vector<double>> times;
  for (int run = 0; run < 5; ++run) {
    for (const auto& [name, argv] : programs) {
      const double ms = picsort::bench::execToColour(argv, environment, kColour);
      if (ms >= 0) times[name].push_back(ms);
    }
  }
  const auto median = [&times](const std::string& name) {
    std::vector<double>& list = times[name];
    if (list.empty()) return -1.0;
    std::sort(list.begin(), list.end());
    return list[list.size() / 2];
  };
  const double ours = median("PICSORT");
  for (const auto& [name, argv] : programs) {
    const double ms = median(name);
    if (ms < 0) {
      std::printf("exec to first picture, folder of %d: %s did not show a picture%s\n", size, name.c_str(),
                  argv.front() == "feh" && !picsort::bench::runCommand({"feh", "--version"})
                      ? " (feh is not installed: apt-get install feh)"
                      : "");
    } else {
      std::printf("exec to first picture, folder of %d: %s %.1f ms (median of %zu)", size, name.c_str(), ms,
                  times[name].size());
      if (name != "PICSORT" && ours > 0) std::printf("; PICSORT / %s = %.2f", name.c_str(), ours / ms);
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  picsort::bench::X11Session display;
  std::printf("display: %s\n", display.description().c_str());
  if (!display.ok()) return 1;
  Fixture data;
  fixture = &data;
  // The trash of this run, in a folder of its own on the pictures' file system.
  qputenv("XDG_DATA_HOME", (data.home.path() + QStringLiteral("/data")).toUtf8());
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!QDir().mkpath(trashFiles()) || !QDir().mkpath(trashInfo()) ||
      !QDir().mkpath(data.home.path() + QStringLiteral("/picsort")))
    return 1;
  for (const int size : kSizes) {
    auto folder = std::make_unique<Folder>();
    if (!makeFolder(*folder, size, data.sorted.path())) return 1;
    data.folders[size] = std::move(folder);
  }
  PlainView plain;
  plain.resize(640, 480);
  plain.QWidget::show();
  if (!QTest::qWaitForWindowExposed(&plain)) return 1;
  plainView = &plain;
  data.window = std::make_unique<picsort::bench::BenchWindow>();
  picsort::app::MainWindow& window = **data.window;
  window.settings().setText(picsort::settings::destinationLines(1).path, data.sorted.path().toStdString());
  window.applyStoredOptions();
  window.extraSettings().setReadAhead(true);
  for (const int size : kSizes) {
    window.goToFolder(data.folders[size]->card.path());
    std::printf("folder of %d pictures, the list holds %d\n", size, window.session().entries().count());
  }
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    std::printf("started outside a desktop session: no D-Bus session bus (dbus-run-session gives one)\n");

  registerAll();
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const int size : kSizes) {
    const std::string arg = "/" + std::to_string(size);
    for (const auto& [ours, floor] : {std::pair{"BM_Move", "BM_MvAndDecode"},
                                      {"BM_Copy", "BM_CpAndDecode"},
                                      {"BM_Trash", "BM_TrashMoveAndDecode"},
                                      {"BM_UndoMove", "BM_MvBackAndDecode"}}) {
      reporter.printRatio(ours + arg, floor + arg);
    }
  }
  data.window.reset();
  // Nothing of this run's pictures stays on the screen the starts are watched on.
  plain.hide();
  QCoreApplication::processEvents();
  picsort::bench::flushPendingPaints();
  for (const int size : kSizes) execToFirstPicture(data.folders[size]->card.path(), size);
  benchmark::Shutdown();
  return 0;
}
