// FullPictureWindow: the borderless, stay-on-top window that shows the main window's
// picture fitted to the whole screen, centred on black, with Page Up/Page Down
// through the list.
#pragma once

#include <QWidget>

#include "session/window_context.h"
#include "view/zoom_rules.h"

namespace picsort::rotateimage {
class RotateImageWidget;
}  // namespace picsort::rotateimage

namespace picsort::view {

// The full-picture fit: fitInto a client area of `clientWidth` × `clientHeight`
// with no upper limit. False when a basis is zero.
bool fitToScreen(int clientWidth, int clientHeight, DisplayBases bases, ZoomedSize& fitted);

}  // namespace picsort::view

namespace picsort::view {

class FullPictureWindow : public QWidget {
  Q_OBJECT

 public:
  // Created hidden, a child of the main window whose picture and list it shows.
  explicit FullPictureWindow(picsort::session::WindowContext& window);

  // Covers the main window's screen and takes over its picture and angle (no effects).
  void takeOverPicture();
  // Fits the picture to the client area.
  void fitPicture();
  // Click on the picture, Esc, F4: hides the window.
  void closeView();
  // Page Down: the next file of the main window's list, shown here fitted.
  void showNext();
  // Page Up: the previous file.
  void showPrevious();
  // Brings the window to the front with the keyboard, so that its four keys work.
  void takeFocus();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Opens the neighbouring file in the main window and shows it here.
  void moveInList(bool forward);

  picsort::session::WindowContext& window_;
  picsort::rotateimage::RotateImageWidget* picture_ = nullptr;  // R2Image1
  // The picture's size at 100 % after rotation, taken from the main window.
  picsort::view::DisplayBases displayed_;
};

}  // namespace picsort::view
