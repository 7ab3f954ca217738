// The full-picture window: the picture on show fitted to the whole screen on
// black, Page Up/Page Down through the list, a click or Esc to close.
#include "view/full_picture_window.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <limits>

#include "rotateimage/rotate_image_widget.h"

namespace picsort::view {

bool fitToScreen(int clientWidth, int clientHeight, DisplayBases bases, ZoomedSize& fitted) {
  return fitInto(clientWidth, clientHeight, bases, std::numeric_limits<float>::infinity(), fitted);
}

namespace {

QAction* addKey(QWidget& form, QMenu& menu, const char* name, const QString& caption, const QKeySequence& key) {
  auto* action = menu.addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  // The menu is never shown: the keys work through the window itself.
  form.addAction(action);
  return action;
}

}  // namespace

FullPictureWindow::FullPictureWindow(picsort::session::WindowContext& window)
    : QWidget(&window.window(), Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), window_(window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("View"));
  setFocusPolicy(Qt::StrongFocus);
  // A photographer's full-screen view: the picture on black. The window's own
  // palette holds it (the theme's shadow colour is often a grey), with light
  // text, so that light and dark themes alike show black.
  QPalette dark = palette();
  dark.setColor(QPalette::Window, Qt::black);
  dark.setColor(QPalette::WindowText, Qt::white);
  setPalette(dark);
  setAutoFillBackground(true);
  // While on show it shows the picture the main window shows, whoever opened it.
  connect(&window_.session(), &picsort::session::Session::pictureShown, this, [this] {
    if (isVisible()) takeOverPicture();
  });
  connect(&window_.session(), &picsort::session::Session::pictureCleared, this,
          [this] { picture_->engine().setBitmap(nullptr); });
  QFont gothic = font();
  gothic.setPixelSize(12);
  setFont(gothic);

  picture_ = new picsort::rotateimage::RotateImageWidget(this);
  picture_->setObjectName(QStringLiteral("R2Image1"));
  // A reduced picture that does not cover the screen's fit: the main window's control takes in the full one.
  picture_->engine().setFullPictureSource([this] {
    auto& shown = window_.pictureControl().engine();
    if (shown.ensureFullPicture()) picture_->engine().setBitmap(&shown.bitmap());
  });
  connect(picture_, &picsort::rotateimage::RotateImageWidget::clicked, this, &FullPictureWindow::closeView);

  // The invisible menu that carries the four keys.
  auto* keys = new QMenu(QStringLiteral("main"), this);
  keys->setObjectName(QStringLiteral("main1"));
  connect(addKey(*this, *keys, "back1", QStringLiteral("back"), QKeySequence(Qt::Key_PageUp)), &QAction::triggered,
          this, &FullPictureWindow::showPrevious);
  connect(addKey(*this, *keys, "next1", QStringLiteral("next"), QKeySequence(Qt::Key_PageDown)), &QAction::triggered,
          this, &FullPictureWindow::showNext);
  connect(addKey(*this, *keys, "close1", QStringLiteral("close"), QKeySequence(Qt::Key_Escape)), &QAction::triggered,
          this, &FullPictureWindow::closeView);
  connect(addKey(*this, *keys, "close2", QStringLiteral("close"), QKeySequence(Qt::Key_F4)), &QAction::triggered, this,
          &FullPictureWindow::closeView);
}

void FullPictureWindow::takeOverPicture() {
  // The picture goes in last, so that it is rendered once, at the fitted zoom.
  auto& image = picture_->engine();
  image.setBitmap(nullptr);
  // 1. The client area covers the main window's screen (a frameless window has no border to hide).
  setGeometry(window_.window().screen()->geometry());
  // 2. Caption.
  setWindowTitle(window_.session().picturePath() + tr("　[ 画像をクリックするとウインドウを閉じます ]"));
  // 3. The angle and the picture as loaded; the colour effects stay in the main window.
  image.setAngle(window_.pictureControl().engine().angle());
  // 4. The displayed size at 100 %, exchanged at 90 and 270 degrees.
  const picsort::session::LoadedSize loaded = window_.session().loadedSize();
  displayed_ = picsort::view::displayBases(loaded.width, loaded.height, image.angle());
  // 5. Fit.
  fitPicture();
  const auto& shown = window_.pictureControl().engine();
  image.setBitmap(&shown.bitmap(), shown.fullSize());
}

void FullPictureWindow::fitPicture() {
  picsort::view::ZoomedSize fitted;
  // The picture's pixels are the screen's device pixels.
  const qreal ratio = devicePixelRatioF();
  const int clientWidth = static_cast<int>(width() * ratio), clientHeight = static_cast<int>(height() * ratio);
  if (!picsort::view::fitToScreen(clientWidth, clientHeight, displayed_, fitted)) return;
  picture_->setPictureSize(QSize(fitted.width, fitted.height));
  // Centred on the black client area; the control limits the zoom to
  // 1..400 % and centres the picture in itself.
  picture_->move((width() - picture_->width()) / 2, (height() - picture_->height()) / 2);
  picture_->engine().setZoom(fitted.zoom);
}

void FullPictureWindow::closeView() { hide(); }

void FullPictureWindow::showNext() { moveInList(true); }

void FullPictureWindow::showPrevious() { moveInList(false); }

void FullPictureWindow::moveInList(bool forward) {
  if (!window_.session().showNeighbour(forward)) return;
  takeFocus();
}

void FullPictureWindow::takeFocus() {
  raise();
  // QWidget::activateWindow does nothing while the owner is active, since a
  // window counts as active with its transient parent; ask for it directly.
  if (QWindow* handle = windowHandle()) handle->requestActivate();
  setFocus();
}

void FullPictureWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) takeOverPicture();
}

void FullPictureWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPicture();
}

}  // namespace picsort::view
