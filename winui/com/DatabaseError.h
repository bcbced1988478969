// Errors of the dataset layer (a field that does not exist, a dataset that cannot be read).
#pragma once

#include "base/Exceptions.h"

class EDatabaseError : public Exception {
  public:
    using Exception::Exception;
};
