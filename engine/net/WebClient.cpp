/*
 * Keeps the process-wide list of web clients and finds a world's client by comparing world
 * addresses; with no current world or no match, the answer is null.
 */
#include "engine/net/WebClient.h"

#include "engine/net/WebTransfer.h"

namespace engine {

std::vector<WebClient*>& WebClients() {
    static std::vector<WebClient*> clients;
    return clients;
}

WebClient* WebClient::Current() {
    World* world = World::TryCurrent();
    return world ? Of(*world) : nullptr;
}

WebClient* WebClient::Of(const World& world) {
    for (WebClient* client : WebClients())
        if (&client->world_ == &world)
            return client;
    return nullptr;
}

}  // namespace engine
