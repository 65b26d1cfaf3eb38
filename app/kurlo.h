// The main window: the plot area with its two range labels, the file label, the heading and
// listing memos, and the three commands File, Data and Exit. The layout is kurlo.ui.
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

  TLabel* Label1;
  QPushButton* Button1;
  TMemo* Memo1;
  TOpenDialog* OpenDialog1;
  TMemo* Memo2;
  TImage* Image1;
  QPushButton* Button2;
  TLabel* Label2;
  TLabel* Label3;
  QPushButton* Button3;

  // File: picks an observation list, loads it into the line store and draws its light curve.
  void Button1Click();
  // Data: lists the lines of the line store.
  void Button2Click();
  // Exit: closes the window, which ends the program.
  void Button3Click();

private:
  TLineStore& LineStore_;
};

}  // namespace kurlo
