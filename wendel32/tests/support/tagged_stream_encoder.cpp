#include "tagged_stream_encoder.h"

#include "record_checks.h"

void AppendBytes(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

static void PutCheck(Bytes& out, const Bytes& body) {
    uint16_t sum = WordSum16(body.data(), body.size());
    out.push_back(static_cast<unsigned char>(sum >> 8));
    out.push_back(static_cast<unsigned char>(sum));
}

Bytes TaggedRecord(const char tag[4], const Bytes& body, bool withCheck) {
    Bytes out(tag, tag + 4);
    AppendBytes(out, body);
    if (withCheck) PutCheck(out, body);
    return out;
}

Bytes TaggedEventRecord(const std::string& text) {
    Bytes body(text.begin(), text.end());
    while (body.size() < 4 || body.size() % 2) body.push_back('\n');
    Bytes out{'D', 'R', 'C', ' ', static_cast<unsigned char>(body.size() / 2)};
    AppendBytes(out, body);
    PutCheck(out, body);
    return out;
}

Bytes TaggedLengthRecord(const char tag[4], const Bytes& body) {
    Bytes out(tag, tag + 4);
    out.push_back(static_cast<unsigned char>(body.size() >> 8));
    out.push_back(static_cast<unsigned char>(body.size()));
    AppendBytes(out, body);
    PutCheck(out, body);
    return out;
}

Bytes UFileOf(const Bytes& stream) {
    Bytes out;
    for (std::size_t at = 0, block = 0; at < stream.size(); at += 508, ++block) {
        Bytes header{0x55, 0x42, static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        AppendBytes(out, header);
        std::size_t end = at + 508 < stream.size() ? at + 508 : stream.size();
        out.insert(out.end(), stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(end));
    }
    return out;
}

Bytes HandheldTag(const unsigned char six[6]) {
    Bytes out(six, six + 6);
    uint16_t check = HandheldTagCheck(six, 6);
    out.push_back(static_cast<unsigned char>(check));
    out.push_back(static_cast<unsigned char>(check >> 8));
    return out;
}
