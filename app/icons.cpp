#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace picsort::app {

namespace {

const char* themeName(Glyph glyph) {
  switch (glyph) {
    case Glyph::NewFolder:
      return "folder-new";
    case Glyph::SaveJpeg:
      return "document-save-as";
    case Glyph::Undo:
      return "edit-undo";
    case Glyph::Zoom:
      return "zoom-fit-best";
    case Glyph::Original:
      return "zoom-original";
    case Glyph::Rotate:
      return "object-rotate-right";
    case Glyph::Thumbnails:
      return "view-preview";
    case Glyph::Settings:
      return "preferences-system";
    case Glyph::Exit:
      return "application-exit";
    case Glyph::Trash:
      return "user-trash";
    case Glyph::Desktop:
      return "user-desktop";
    case Glyph::Home:
      return "go-home";
  }
  return "";
}

// Draws a 24 x 24 picture of `glyph` in plain shapes.
QPixmap drawGlyph(Glyph glyph) {
  QPixmap picture(24, 24);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x20, 0x30, 0x70);
  p.setPen(QPen(ink, 1.5));
  switch (glyph) {
    case Glyph::NewFolder:
    case Glyph::Home:
      p.setBrush(QColor(0xF0, 0xC8, 0x50));
      p.drawRect(3, 8, 18, 12);
      p.drawRect(3, 5, 8, 3);
      if (glyph == Glyph::NewFolder) {
        p.drawLine(17, 2, 17, 8);
        p.drawLine(14, 5, 20, 5);
      }
      break;
    case Glyph::SaveJpeg:
      p.setBrush(QColor(0x70, 0x90, 0xD0));
      p.drawRect(4, 4, 16, 16);
      p.setBrush(Qt::white);
      p.drawRect(8, 4, 8, 6);
      break;
    case Glyph::Undo: {
      QPainterPath arrow;
      arrow.moveTo(18, 18);
      arrow.cubicTo(20, 8, 10, 6, 6, 11);
      p.drawPath(arrow);
      p.drawLine(6, 11, 6, 5);
      p.drawLine(6, 11, 12, 11);
      break;
    }
    case Glyph::Zoom:
    case Glyph::Original:
      p.setBrush(QColor(0xD8, 0xE8, 0xFF));
      p.drawEllipse(4, 4, 12, 12);
      p.setPen(QPen(ink, 3));
      p.drawLine(15, 15, 21, 21);
      if (glyph == Glyph::Original) {
        p.setPen(QPen(ink, 1.5));
        p.drawText(QRect(4, 4, 12, 12), Qt::AlignCenter, QStringLiteral("1"));
      }
      break;
    case Glyph::Rotate:
      p.drawArc(4, 4, 16, 16, 30 * 16, 280 * 16);
      p.drawLine(18, 6, 20, 11);
      p.drawLine(20, 11, 15, 11);
      break;
    case Glyph::Thumbnails:
      p.setBrush(QColor(0xA0, 0xC8, 0x90));
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) p.drawRect(3 + col * 10, 3 + row * 10, 8, 8);
      break;
    case Glyph::Settings:
      p.setBrush(QColor(0xB0, 0xB0, 0xB8));
      p.drawEllipse(5, 5, 14, 14);
      p.setBrush(Qt::white);
      p.drawEllipse(9, 9, 6, 6);
      break;
    case Glyph::Exit:
      p.setBrush(QColor(0xE0, 0x60, 0x50));
      p.drawRect(5, 3, 12, 18);
      p.setBrush(ink);
      p.drawEllipse(13, 11, 2, 2);
      break;
    case Glyph::Trash:
      p.setBrush(QColor(0xC0, 0xC8, 0xD0));
      p.drawRect(6, 7, 12, 14);
      p.drawLine(4, 6, 20, 6);
      p.drawLine(10, 3, 14, 3);
      break;
    case Glyph::Desktop:
      p.setBrush(QColor(0x60, 0xA0, 0xE0));
      p.drawRect(3, 4, 18, 12);
      p.drawLine(12, 16, 12, 20);
      p.drawLine(7, 20, 17, 20);
      break;
  }
  return picture;
}

}  // namespace

QIcon glyphIcon(Glyph glyph) {
  return QIcon::fromTheme(QString::fromLatin1(themeName(glyph)), QIcon(drawGlyph(glyph)));
}

}  // namespace picsort::app
