// hostiva-test-holder FILE: a second program on a data-set file, for the tests of what happens
// while another program has it open. It reads one SQL text per line from standard input, runs
// it on its own connection and answers one line: "ok", the first value a query yields, or
// "error CODE MESSAGE". End of input closes the connection and ends the program.
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

struct Reply {
    std::string first;
    bool hasValue = false;
};

int FirstValue(void* data, int columns, char** values, char**) {
    auto* reply = static_cast<Reply*>(data);
    if (!reply->hasValue && columns > 0) {
        reply->first = values[0] ? values[0] : "NULL";
        reply->hasValue = true;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostiva-test-holder FILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("error %d %s\n", sqlite3_errcode(db), sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_busy_timeout(db, 200);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        Reply reply;
        char* message = nullptr;
        const int rc = sqlite3_exec(db, line, FirstValue, &reply, &message);
        if (rc != SQLITE_OK)
            std::printf("error %d %s\n", rc, message ? message : "");
        else
            std::printf("%s\n", reply.hasValue ? reply.first.c_str() : "ok");
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return 0;
}
