/*
 * Fetches the server's date and keeps the last usable answer with the device time of its arrival,
 * so that server time can be worked out between answers. checkBySchedule limits how often check
 * sends, and check routes the reply into _getNetworkDate whichever way it was sent. isInProgress
 * allows one request at a time, and a failed or unusable answer leaves the stored date alone.
 */
#include "game/online/NetworkDateService.h"

#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Calendar.h"
#include "engine/system/Console.h"
#include "game/online/Api.h"
#include "game/ui/DeviceTime.h"

namespace game {

engine::DateRecord NetworkDateService::serverDateRecord() const {
    engine::DateRecord d;
    if (!serverDateUtc) return d;
    const engine::Json& date = *serverDateUtc;
    d.year = date.value("year", d.year);
    d.month = date.value("month", d.month);
    d.day = date.value("day", d.day);
    d.hour = date.value("hour", d.hour);
    d.min = date.value("min", d.min);
    d.sec = date.value("sec", d.sec);
    return d;
}

// If the answer said 12:00:00 and came at device second 1000, then at 1090 the result is 12:01:30.
// Nothing is returned before the first good answer.
std::optional<int64_t> NetworkDateService::serverNowUtc(int64_t deviceNow) const {
    if (!serverTimeUtc || !serverDateUtc || !lastGoodCheckTime) return std::nullopt;
    // The server's own UTC fields, read as UTC, and the device seconds since that answer: a failed
    // request since then moves neither.
    return engine::Calendar::fromUtc(serverDateRecord()) + (deviceNow - *lastGoodCheckTime);
}

void NetworkDateService::checkBySchedule(int frequency) {
    if (isInProgress) return;
    // With a frequency of 1800 and a last check at 1000, the next goes out from 2800 on.
    if (deviceTime() < lastCheckTime + frequency) return;
    check();
}

void NetworkDateService::check() {
    if (isInProgress) return;
    isInProgress = true;
    ++requestsSent;
    // The reply captures this service, which must therefore outlive the request.
    Reply reply = [this](bool isError, const std::string& body) { _getNetworkDate(isError, body); };
    if (send) {
        send(Api::utilsTime(), reply);
        return;
    }
    auto* rt = engine::Runtime::current();
    if (!rt) {
        // Reported as a failure so that the handler clears isInProgress; otherwise no later check
        // could start.
        reply(true, "");
        return;
    }
    rt->http().request(Api::request("GET", Api::utilsTime()),
                       [reply](const engine::HttpReply& r) { reply(r.isError, r.body); });
}

void NetworkDateService::_getNetworkDate(bool isError, const std::string& response) {
    // Moved before the error test, so a failed request also waits out the full frequency.
    lastCheckTime = deviceTime();
    isInProgress = false;
    lastCheckResult = !isError;
    if (isError) {
        engine::Console::print("Network error!");
        return;
    }
    auto parsed = engine::parseJson(response);
    // An answer without a usable date is treated as one that does not decode.
    if (!parsed.value || !parsed.value->is_object() || !(*parsed.value).contains("date") ||
        !(*parsed.value)["date"].is_object()) {
        engine::Console::print("error decoding reponse");
        return;
    }
    const engine::Json& date = (*parsed.value)["date"];
    // The fields are tested before anything is stored, so a partial answer cannot replace a good
    // one, and value() in serverDateRecord meets no text where it expects a number.
    for (const char* k : {"year", "month", "day", "hour", "min", "sec", "yday"}) {
        if (!date.contains(k) || !date[k].is_number()) {
            engine::Console::print("error decoding reponse");
            return;
        }
    }
    serverDateUtc = date;
    lastGoodCheckTime = lastCheckTime;
    // serverDateRecord reads serverDateUtc, so the new date has to be stored first.
    serverTimeUtc = engine::Calendar::fromLocal(serverDateRecord());
    if (post) post("vx.network.date.changed", date);
}

} // namespace game
