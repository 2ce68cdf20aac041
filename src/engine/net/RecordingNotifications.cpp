/*
 * Keeps two records of the notifications asked for: a text line per schedule or cancel, and the
 * list still pending.
 */
#include "engine/net/RecordingNotifications.h"

#include <cmath>
#include <sstream>

namespace engine {

int RecordingNotifications::schedule(double delaySeconds, const std::string& alertText, int badge) {
    // NaN < 0 is false, so NaN needs its own test; NaN and -5 both become 0.
    const double delay = std::isnan(delaySeconds) || delaySeconds < 0 ? 0.0 : delaySeconds;
    const int id = _nextId++;
    std::ostringstream line;
    line << "schedule " << id << " delay=" << delay << " badge=" << badge << " text=" << alertText;
    _lines.push_back(line.str());
    _pending.push_back({id, delay, alertText, badge});
    return id;
}

void RecordingNotifications::cancelAll() {
    _lines.push_back("cancelAll");
    // _nextId runs on, so ids given before a cancel are not handed out again.
    _pending.clear();
}

} // namespace engine
