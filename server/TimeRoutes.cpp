/*
 * Answers with the server clock's date split into fields, then moves the --time clock on, so the
 * next request sees the next entry.
 */
#include "TimeRoutes.h"

#include <ctime>

namespace server {

void addTimeRoutes(RouteTable& table, ServerState& state) {
    table.add("GET", "/utils/time", "time", [&state](const httplib::Request&, httplib::Response& res) {
        const time_t now = time_t(state.nowUtc());
        std::tm tm{};
        gmtime_r(&now, &tm);
        // tm counts months and days of the year from 0, so 1 January gives month 1 and yday 1.
        nlohmann::ordered_json date = {{"year", tm.tm_year + 1900}, {"month", tm.tm_mon + 1},
                                       {"day", tm.tm_mday},         {"hour", tm.tm_hour},
                                       {"min", tm.tm_min},          {"sec", tm.tm_sec},
                                       {"yday", tm.tm_yday + 1}};
        if (state.options().incomplete.count("time")) date.erase("sec");
        state.dateAnswered();
        answerJson(res, 200, nlohmann::ordered_json{{"date", date}});
    });
}

} // namespace server
