// The main window: the plot area with its two range labels, the file label, the heading and
// listing memos, and the three commands File, Data and Exit. The layout is kurlo.ui, compiled by uic.
#pragma once

#include <QPushButton>

#include "data/LineStore.h"
#include "platform/gui/Form.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Memo.h"
#include "platform/gui/OpenDialog.h"

namespace kurlo {

class TForm3 : public TForm {
  Q_OBJECT

public:
  // The window reads and fills the program's one line store, which outlives it.
  explicit TForm3(TLineStore& lineStore, QWidget* parent = nullptr);

  TLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  TMemo* Memo1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TMemo* Memo2 = nullptr;
  TImage* Image1 = nullptr;
  QPushButton* Button2 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  QPushButton* Button3 = nullptr;

  // File: picks an observation list, loads it into the line store and draws its light curve.
  void Button1Click();
  // File's steps on a path given otherwise than by the dialog (the command line, a drop), as if
  // the dialog had returned it.
  void OpenFile(const QString& path);
  // Data: lists the lines of the line store.
  void Button2Click();
  // Exit: closes the window, which ends the program.
  void Button3Click();

private:
  // Steps 3 to 12 of File, on the path the dialog holds.
  void LoadChosenFile();

  TLineStore& LineStore_;
};

}  // namespace kurlo
