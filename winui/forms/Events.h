// Event types of the components: handlers are member functions of a form, bound with TForm::Handler.
#pragma once

#include "base/TObject.h"

#include <functional>

class TTreeNode;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
