#pragma once
// The backend client that also knows the current user id, for request bodies and "user/" paths. The
// form every backend service and feature with its own requests is given.
#include <functional>
#include <memory>
#include <string>

#include "Service/Backend/HttpService.h"
#include "Service/User/IUserService.h"

class AuthorizeHttpService : public HttpService {
public:
    AuthorizeHttpService(std::shared_ptr<HttpServiceContext> context,
                         std::shared_ptr<IUserService> userService);
    // The account service is looked up at the first use of the user id, so clients that never need
    // it (the common configuration) can be made before it exists.
    AuthorizeHttpService(std::shared_ptr<HttpServiceContext> context,
                         std::function<std::shared_ptr<IUserService>()> userService);

    // The signed-in Firebase user's id; empty when nobody is signed in.
    std::string GetUserId() const;

private:
    std::function<std::shared_ptr<IUserService>()> _userService;
};
