// OptionsDialog, the options dialog "環境設定": four tabs of controls bound to the
// settings lines, filled at every showing, stored and saved by "保存", left
// untouched by "取り消し". It owns the program's one folder-browse dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "app/settings_list.h"
#include "app/window_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class FolderBrowseDialog;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Builds every control, hidden; `main` is the window whose settings it edits.
  explicit OptionsDialog(picsort::app::WindowContext& window);

  // The show handler: fills every control from the settings list.
  void FormCreate();
  // "保存": stores the controls, saves the file, applies them to the main window, closes.
  void okbuttonClick();
  // "取り消し": closes without storing anything.
  void canselbuttonClick();
  // Any of the 22 folder browse buttons (the sender tells which box it fills).
  void stFoldClick(QObject* sender);
  // Any of the five program browse buttons.
  void ap1Click(QObject* sender);
  // Any of the three page-clear buttons: empties that page's destination boxes.
  void SpeedButton1Click(QObject* sender);
  // Immediate switches: stored in their lines at each click.
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();

  QTabWidget* PageControl1 = nullptr;
  QPushButton* okbutton = nullptr;
  QPushButton* canselbutton = nullptr;
  // The folder-browse dialog every part of the program borrows.
  FolderBrowseDialog* FolderDialog1 = nullptr;

  // "表示設定"
  QWidget* TabSheet1 = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* CheckBox1 = nullptr;  // a radio button despite its name
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* increCheck = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QComboBox* oppic = nullptr;
  QComboBox* opper = nullptr;

  // "フォルダー設定"
  QWidget* TabSheet2 = nullptr;
  QLineEdit* fol0path = nullptr;
  QPushButton* stFold = nullptr;
  QCheckBox* delCheck = nullptr;
  QCheckBox* groupCheck = nullptr;      // companions (RAW, .xmp) sorted and listed with their picture (picsort.ini)
  QCheckBox* readAheadCheck = nullptr;  // the next picture decoded ahead while one is on show (picsort.ini)
  QTabWidget* PageControl2 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QPushButton* SpeedButton3 = nullptr;
  QLineEdit* folcap[18] = {};   // fol1cap .. fol18cap
  QLineEdit* folpath[18] = {};  // fol1path .. fol18path
  QPushButton* fol[18] = {};    // fol1 .. fol18 ("参照")

  // "画像編集ソフト"
  QWidget* TabSheet3 = nullptr;
  QLineEdit* apcap[4] = {};       // ap1cap .. ap4cap
  QLineEdit* appath[4] = {};      // ap1path, ap2path, ap3path, susiepath
  QPushButton* apbrowse[4] = {};  // ap1, ap2, ap3, susieb
  QCheckBox* apfolder[4] = {};    // a1c .. a4c
  QLineEdit* Edit7 = nullptr;
  QPushButton* Button1 = nullptr;

  // "その他"
  QWidget* TabSheet4 = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QPushButton* Button2 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QPushButton* Button3 = nullptr;
  QLineEdit* Edit10 = nullptr;
  QPushButton* Button4 = nullptr;
  QCheckBox* logview = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox5 = nullptr;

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

  void createDisplayPage();
  void createFoldersPage();
  void createProgramsPage();
  void createOtherPage();
  void bindControls();
  // Browse buttons and the edit box each fills.
  using Targets = std::vector<std::pair<QPushButton*, QLineEdit*>>;
  // The box `sender` fills, or nullptr.
  static QLineEdit* browseTarget(const Targets& targets, QObject* sender);
  // Stores every bound control into `list`; false with the refused box in `refused`.
  bool storeControls(picsort::app::SettingsList& list, QLineEdit*& refused) const;

  picsort::app::WindowContext& window_;
  std::vector<EditBinding> edits_;
  std::vector<CheckBinding> checks_;
  Targets folderTargets_;
  Targets programTargets_;
};
