#pragma once

#include <QString>

namespace korvan {

// The contest catalogue `tblNazwanie` as the rule state's start needs it.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The code of the catalogue's first row (table order) as text; empty for an empty catalogue
    // or one that cannot be read (see takeError()).
    virtual QString firstCode() = 0;
    // The first read failure since the last call; empty when there was none.
    virtual QString takeError() = 0;
};

}  // namespace korvan
