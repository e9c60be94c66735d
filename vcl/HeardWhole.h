// While it lives, whatever its form announces is heard whole: nothing said after it (a
// renamed button, a focus change) cuts it short. For a closing summary.
#pragma once

#include "vcl/Form.h"

namespace vcl {

class THeardWhole {
public:
    explicit THeardWhole(TForm& form) : form_(form) { form_.SetHeardWhole(true); }
    ~THeardWhole() { form_.SetHeardWhole(false); }
    THeardWhole(const THeardWhole&) = delete;
    THeardWhole& operator=(const THeardWhole&) = delete;

private:
    TForm& form_;
};

} // namespace vcl
