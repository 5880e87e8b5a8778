/*
 * Both constructors reduce the account service to a callable, so GetUserId has one way to reach
 * it.
 */
#include "Service/Backend/AuthorizeHttpService.h"

AuthorizeHttpService::AuthorizeHttpService(std::shared_ptr<HttpServiceContext> context,
                                           std::shared_ptr<IUserService> userService)
    : HttpService(std::move(context)),
      _userService([userService = std::move(userService)] { return userService; }) {}

AuthorizeHttpService::AuthorizeHttpService(std::shared_ptr<HttpServiceContext> context,
                                           std::function<std::shared_ptr<IUserService>()> userService)
    : HttpService(std::move(context)), _userService(std::move(userService)) {}

// Asks again on every call and keeps no copy of the id; the callable must give a non-null service.
std::string AuthorizeHttpService::GetUserId() const {
    return _userService()->GetUserId();
}
