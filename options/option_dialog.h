// OptionsDialog, the options dialog "環境設定": four tabs of controls bound to the
// settings lines, filled at every showing, stored and saved by "保存", left
// untouched by "取り消し". It owns the program's one folder-browse dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "session/window_services.h"
#include "session/window_steps.h"
#include "settings/settings_list.h"

class ImportOptionsPage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace picsort::options {

class FolderBrowseDialog;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Builds every control, hidden; `window` is the window whose settings it edits.
  OptionsDialog(picsort::session::WindowServices& window, picsort::session::OptionSteps& options);

  // The show handler: fills every control from the settings list.
  void fillFromSettings();
  // The folder-browse dialog every part of the program borrows.
  FolderBrowseDialog& folderBrowser() { return *folderBrowser_; }

 private:
  // An edit box and the line it holds unchanged in both directions.
  struct EditBinding {
    QLineEdit* box;
    int line;
  };
  // A check box stored as "1" or "0" by the save button.
  struct CheckBinding {
    QCheckBox* box;
    int line;
  };
  // Browse buttons and the edit box each fills.
  using Targets = std::vector<std::pair<QPushButton*, QLineEdit*>>;

  void createDisplayPage();
  void createFoldersPage();
  void createProgramsPage();
  void createOtherPage();
  void bindControls();
  // Stores every bound control into `list`; false with the refused box in `refused`.
  bool storeControls(picsort::settings::SettingsList& list, QLineEdit*& refused) const;

  // "保存": stores the controls, saves the file, applies them to the main window, closes.
  void save();
  // Any of the 22 folder browse buttons: a folder chosen for `target`.
  void browseForFolder(QLineEdit& target);
  // Any of the five program browse buttons: a program chosen for `target`.
  void browseForProgram(QLineEdit& target);
  // A page-clear button: empties the six destination boxes of `page` (0..2).
  void clearDestinationPage(int page);
  // Immediate switches: stored in their lines at each click.
  void storeNoToolbarCaptions();
  void storeHideHints();
  void storeRightClickNext();

  picsort::session::WindowServices& window_;
  picsort::session::OptionSteps& options_;

  // ---- controls (objectName in the comment) ----
  QTabWidget* pages_ = nullptr;                  // PageControl1
  QPushButton* saveButton_ = nullptr;            // okbutton
  QPushButton* cancelButton_ = nullptr;          // canselbutton
  FolderBrowseDialog* folderBrowser_ = nullptr;  // FolderDialog1

  // "表示設定" (TabSheet1)
  QRadioButton* keepZoomRadio_ = nullptr;        // RadioButton1
  QRadioButton* fitAlwaysRadio_ = nullptr;       // CheckBox1, a radio button despite its name
  QRadioButton* fitLargerRadio_ = nullptr;       // RadioButton2
  QRadioButton* standardZoomRadio_ = nullptr;    // increCheck
  QLineEdit* standardZoomEdit_ = nullptr;        // Edit6
  std::array<QLineEdit*, 4> zoomPresetEdits_{};  // Edit2 .. Edit5
  QLineEdit* slideSecondsEdit_ = nullptr;        // Edit1
  QCheckBox* restoreSizeCheck_ = nullptr;        // CheckBox2
  QCheckBox* readAheadCheck_ = nullptr;          // readAheadCheck: the next picture decoded ahead (picsort.ini)
  QCheckBox* reopenLastCheck_ = nullptr;         // reopenLastCheck: a start opens the last picture (picsort.ini)
  QComboBox* pixelFormatBox_ = nullptr;          // oppic
  QComboBox* performanceBox_ = nullptr;          // opper

  // "フォルダー設定" (TabSheet2)
  QLineEdit* startFolderEdit_ = nullptr;      // fol0path
  QPushButton* startFolderBrowse_ = nullptr;  // stFold
  QCheckBox* moveCheck_ = nullptr;            // delCheck: the original is removed after sorting
  QCheckBox* companionCheck_ = nullptr;       // groupCheck: RAW and .xmp companions go with their picture (picsort.ini)
  QTabWidget* destinationPages_ = nullptr;    // PageControl2
  std::array<QPushButton*, 3> clearPageButtons_{};    // SpeedButton1 .. SpeedButton3
  std::array<QLineEdit*, 18> destinationCaptions_{};  // fol1cap .. fol18cap
  std::array<QLineEdit*, 18> destinationPaths_{};     // fol1path .. fol18path
  std::array<QPushButton*, 18> destinationBrowse_{};  // fol1 .. fol18 ("参照")

  // "画像編集ソフト" (TabSheet3)
  std::array<QLineEdit*, 4> programCaptions_{};     // ap1cap .. ap4cap
  std::array<QLineEdit*, 4> programPaths_{};        // ap1path, ap2path, ap3path, susiepath
  std::array<QPushButton*, 4> programBrowse_{};     // ap1, ap2, ap3, susieb
  std::array<QCheckBox*, 4> programOpensFolder_{};  // a1c .. a4c
  QLineEdit* viewerEdit_ = nullptr;                 // Edit7
  QPushButton* viewerBrowse_ = nullptr;             // Button1

  // "その他" (TabSheet4)
  QLineEdit* importSourceEdit_ = nullptr;        // Edit8
  QPushButton* importSourceBrowse_ = nullptr;    // Button2
  QLineEdit* newFolderPlaceEdit_ = nullptr;      // Edit9
  QPushButton* newFolderPlaceBrowse_ = nullptr;  // Button3
  QLineEdit* importDestEdit_ = nullptr;          // Edit10
  QPushButton* importDestBrowse_ = nullptr;      // Button4
  QCheckBox* showImportResultCheck_ = nullptr;   // logview
  QCheckBox* hideHintsCheck_ = nullptr;          // CheckBox4
  QCheckBox* noToolbarCaptionsCheck_ = nullptr;  // CheckBox3
  QCheckBox* rightClickNextCheck_ = nullptr;     // CheckBox5

  ImportOptionsPage* importPage_ = nullptr;  // the import's switches (picsort.ini)
  std::vector<EditBinding> edits_;
  std::vector<CheckBinding> checks_;
  Targets folderTargets_;
  Targets programTargets_;
};

}  // namespace picsort::options
