#pragma once

#include <QString>
#include <vector>

namespace korvan {

// The spots of the band map (`tbldx`) as the store needs them.
class BandMap {
public:
    struct Spot {
        qint64 id = 0;
        QString mesto;  // frequency digits in 10 Hz
    };

    virtual ~BandMap() = default;
    virtual std::vector<Spot> spotsOf(const QString& call) = 0;
    virtual bool remove(qint64 id) = 0;
};

}  // namespace korvan
