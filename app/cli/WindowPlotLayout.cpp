// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/WindowPlotLayout.h"

#include <QPalette>

#include "platform/gui/Form.h"
#include "ui_kurlo.h"

namespace kurlo {

namespace {

// The main window's layout with none of its commands.
class TLayoutOnly : public TForm {
public:
  TLayoutOnly() {
    Layout.setupUi(this);
    LayoutApplied();
  }
  Ui::Form3 Layout;
};

}  // namespace

TPlotLayout WindowPlotLayout() {
  const TLayoutOnly form;
  const Ui::Form3& layout = form.Layout;
  return {layout.Image1->size(),
          {layout.Image1->pos(), layout.Label2->pos(), layout.Label3->pos()},
          layout.Label2->font(),
          form.palette().color(QPalette::Window)};
}

}  // namespace kurlo
