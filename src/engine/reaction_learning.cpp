/*
 * Turns delays between a showing and its closure into a clamped median over a sliding window, and
 * tells the caller when it changes.
 */
#include "engine/reaction_learning.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zvl {

bool AprendizajeReaccion::Cierre(double ahoraMs, double intervaloMs) {
    if (!desde_)
        return false;
    const double muestra = ahoraMs - *desde_;
    // The next closure answers what is shown after this one.
    desde_.reset();
    if (muestra < kMinimoMs || muestra > intervaloMs)
        return false;
    muestras_.push_back(muestra);
    if (muestras_.size() > static_cast<std::size_t>(kMuestras))
        muestras_.pop_front();
    if (muestras_.size() < static_cast<std::size_t>(kMuestrasMinimas))
        return false;
    // Sorting happens on a copy because pop_front needs muestras_ in arrival order; 4 delays give
    // index 2, the third smallest.
    std::vector<double> orden(muestras_.begin(), muestras_.end());
    const auto mitad = orden.begin() + static_cast<std::ptrdiff_t>(orden.size() / 2);
    std::nth_element(orden.begin(), mitad, orden.end());
    const int nueva = std::clamp(static_cast<int>(std::lround(*mitad)), kMenorMs, kMayorMs);
    // An empty estimate equals no number, so the first one counts as a change.
    if (reaccion_ == nueva)
        return false;
    reaccion_ = nueva;
    return true;
}

void AprendizajeReaccion::Olvidar() {
    // Closures before the next showing then give no sample.
    desde_.reset();
    muestras_.clear();
    reaccion_.reset();
}

} // namespace zvl
