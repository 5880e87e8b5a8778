/*
 * Exercises the dependency container. A binding names a type and optional id, a source such as
 * FromNew or FromFactory, and optionally AsSingle and NonLazy; Start then checks the bindings and
 * makes the at-start ones, and Resolve hands out instances. Factories receive the container and
 * resolve their own needs from it, which is how nested errors and cycles arise. Failures surface
 * as DiError, whose text ErrorOf returns for the tests to search.
 */
#include <gtest/gtest.h>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/Scene.h"

using namespace Platform;

namespace {

// The number lets a test see through one handle what was changed through another, which proves
// that both reach the same object.
struct Counter {
    int made = 0;
};

struct Element {};
// Two separate interfaces derive from this base with the same argument, so a request for the base
// alone is ambiguous and the bindings need an id to tell the services apart.
template <class T> struct IPooledDataProviderService { virtual ~IPooledDataProviderService() = default; };
struct IElementService : IPooledDataProviderService<Element> {};
struct ILastUsingElementsService : IPooledDataProviderService<Element> {};
struct ElementService : IElementService {};
struct LastUsingElementsService : ILastUsingElementsService {};

struct HttpService {};
struct Consumer {
    std::shared_ptr<HttpService> http;
};

// Each of the two structs needs the other to be made first. The forward declaration is enough
// because a shared_ptr member accepts an incomplete type.
struct CycleA;
struct CycleB {
    std::shared_ptr<CycleA> a;
};
struct CycleA {
    std::shared_ptr<CycleB> b;
};

// The tests leave this type unbound, so any factory that resolves it fails.
struct Missing {};
struct NeedsMissing {
    std::shared_ptr<Missing> missing;
};

// Appends its number to the vector when destroyed, so the vector shows the order in which
// instances ended. It keeps a plain pointer, so the vector must outlive the instances. Each N is a
// type of its own and can be bound separately.
template <int N> struct Ends {
    std::vector<int>* ended;
    explicit Ends(std::vector<int>& e) : ended(&e) {}
    ~Ends() { ended->push_back(N); }
};

struct View : Component {};
struct OtherView : Component {};
// No object in these tests carries this component, so a template asked for it builds its tree in
// vain.
struct AbsentView : Component {};

// Returns the message of a DiError thrown by the action. If nothing is thrown the result is empty,
// so the callers' searches for a phrase fail. Other exceptions pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DiError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(DiContainer, SingleSharesOneInstanceAndPerRequestMakesOneEachTime) {
    DiContainer c;
    c.Bind<HttpService>().FromNew();
    c.Bind<Element>().FromNew().AsSingle();
    // The two ids allow two single bindings of one type. Each factory runs once and resolves its
    // own HttpService, which shows whether per-request instances are shared between consumers.
    c.Bind<Consumer>("first")
        .FromFactory([](DiContainer& c) { return std::make_shared<Consumer>(c.Resolve<HttpService>()); })
        .AsSingle();
    c.Bind<Consumer>("second")
        .FromFactory([](DiContainer& c) { return std::make_shared<Consumer>(c.Resolve<HttpService>()); })
        .AsSingle();
    c.Start();

    EXPECT_EQ(c.Resolve<Element>(), c.Resolve<Element>());
    // Both returned pointers live until the comparison is done, so the second instance cannot
    // reuse the address of the first and look equal.
    EXPECT_NE(c.Resolve<HttpService>(), c.Resolve<HttpService>());
    // Two consumers of a per-request service each get their own.
    EXPECT_NE(c.Resolve<Consumer>("first")->http, c.Resolve<Consumer>("second")->http);
    EXPECT_EQ(c.Resolve<Consumer>("first"), c.Resolve<Consumer>("first"));
}

TEST(DiContainer, NonLazyBindingsAreMadeAtStartAndOthersOnFirstRequest) {
    DiContainer c;
    // The factories hold copies of this shared_ptr, so the counts stay valid for as long as the
    // container keeps the factories.
    auto counts = std::make_shared<std::map<std::string, int>>();
    // A weak_ptr observes the instance without keeping it alive, so it expires as soon as the
    // container lets go.
    std::weak_ptr<Counter> madeAtStart;
    // Builds a factory that counts its calls under the given name, so each binding has its own
    // tally.
    auto counting = [counts](std::string name) {
        return [counts, name](DiContainer&) {
            ++(*counts)[name];
            return std::make_shared<Counter>();
        };
    };
    c.Bind<Counter>("single at start").FromFactory(counting("single at start")).AsSingle().NonLazy();
    c.Bind<Counter>("single on request").FromFactory(counting("single on request")).AsSingle();
    c.Bind<Counter>("per request at start")
        .FromFactory([counts, &madeAtStart](DiContainer&) {
            ++(*counts)["per request at start"];
            auto made = std::make_shared<Counter>();
            madeAtStart = made;
            return made;
        })
        .NonLazy();
    c.Start();

    EXPECT_EQ((*counts)["single at start"], 1);
    // Reading a name that was never counted inserts a zero, so this holds even though the factory
    // has not run.
    EXPECT_EQ((*counts)["single on request"], 0);
    EXPECT_EQ((*counts)["per request at start"], 1);
    EXPECT_TRUE(madeAtStart.expired()) << "a per-request instance made at start is not kept";

    c.Resolve<Counter>("single at start");
    c.Resolve<Counter>("single on request");
    c.Resolve<Counter>("single on request");
    c.Resolve<Counter>("per request at start");
    // The single made at start is reused, two requests for the lazy single make one, and the
    // per-request binding goes from 1 at start to 2.
    EXPECT_EQ((*counts)["single at start"], 1);
    EXPECT_EQ((*counts)["single on request"], 1);
    EXPECT_EQ((*counts)["per request at start"], 2);
}

TEST(DiContainer, OneInstanceServesSeveralInterfacesAndIds) {
    DiContainer c;
    auto made = std::make_shared<int>(0);
    c.Bind<ElementService>()
        .FromFactory([made](DiContainer&) {
            ++*made;
            return std::make_shared<ElementService>();
        })
        .AsSingle();
    c.Bind<LastUsingElementsService>().FromNew().AsSingle();
    // FromResolve passes the request on to the binding of the named type, so the interface shares
    // that binding's single instance instead of making its own.
    c.Bind<IElementService>().FromResolve<ElementService>();
    c.Bind<ILastUsingElementsService>().FromResolve<LastUsingElementsService>();
    c.Bind<IPooledDataProviderService<Element>>("ElementService").FromResolve<ElementService>();
    c.Bind<IPooledDataProviderService<Element>>("LastUsingService").FromResolve<LastUsingElementsService>();
    c.Start();

    // Held as the common base type so that pointers obtained through different interfaces can be
    // compared.
    const std::shared_ptr<IPooledDataProviderService<Element>> fromElementInterface =
        c.Resolve<IElementService>();
    const std::shared_ptr<IPooledDataProviderService<Element>> fromLastUsingInterface =
        c.Resolve<ILastUsingElementsService>();
    EXPECT_EQ(c.Resolve<IPooledDataProviderService<Element>>("ElementService"), fromElementInterface);
    EXPECT_EQ(c.Resolve<IPooledDataProviderService<Element>>("LastUsingService"), fromLastUsingInterface);
    EXPECT_NE(fromElementInterface, fromLastUsingInterface);
    EXPECT_EQ(c.Resolve<IElementService>().get(), c.Resolve<ElementService>().get());
    // Four requests reached the service, by interface, by id and by its own type, yet its factory
    // ran once.
    EXPECT_EQ(*made, 1);
    EXPECT_EQ(c.TryResolve<IPooledDataProviderService<Element>>(), nullptr) << "no binding without an id";
}

TEST(DiContainer, BindInterfacesAndSelfToSharesTheSingleInstance) {
    DiContainer c;
    // The first argument is the type that is made and the rest are the interfaces it answers to;
    // the source and lifetime chained after it apply to them together.
    c.BindInterfacesAndSelfTo<ElementService, IElementService, IPooledDataProviderService<Element>>()
        .FromNew()
        .AsSingle()
        .NonLazy();
    c.Start();
    const auto self = c.Resolve<ElementService>();
    EXPECT_EQ(c.Resolve<IElementService>().get(), self.get());
    EXPECT_EQ(c.Resolve<IPooledDataProviderService<Element>>().get(),
              static_cast<IPooledDataProviderService<Element>*>(self.get()));
}

TEST(DiContainer, UnboundResolveNamesTypeIdAndWhoNeededIt) {
    DiContainer c;
    c.Bind<NeedsMissing>().FromFactory(
        [](DiContainer& c) { return std::make_shared<NeedsMissing>(c.Resolve<Missing>()); });

    // TryResolve reports a missing binding as null, where Resolve throws for the same request.
    EXPECT_EQ(c.TryResolve<Missing>("x"), nullptr);
    const std::string plain = ErrorOf([&] { c.Resolve<Missing>("x"); });
    EXPECT_NE(plain.find("Missing' with id \"x\""), std::string::npos) << plain;
    // The request fails one level down, inside the factory, so the message has to name both the
    // missing type and the type whose factory asked for it.
    const std::string nested = ErrorOf([&] { c.Resolve<NeedsMissing>(); });
    EXPECT_NE(nested.find("no binding for '(anonymous namespace)::Missing'"), std::string::npos) << nested;
    EXPECT_NE(nested.find("needed by '(anonymous namespace)::NeedsMissing'"), std::string::npos) << nested;
}

TEST(DiContainer, StartFailsNamingTheBindingThatCannotBeSatisfied) {
    struct Case {
        std::string name;
        std::function<void(DiContainer&)> bind;
        std::vector<std::string> expected;
    };
    // Only the first case runs a factory. The others are caught by checking the source of the
    // binding, although none of them is marked NonLazy.
    const std::vector<Case> cases = {
        {"at-start binding needs an unbound type",
         [](DiContainer& c) {
             // What a factory will resolve shows only when it runs, so NonLazy is needed here for
             // Start to meet the missing type.
             c.Bind<NeedsMissing>()
                 .FromFactory(
                     [](DiContainer& c) { return std::make_shared<NeedsMissing>(c.Resolve<Missing>()); })
                 .AsSingle()
                 .NonLazy();
         },
         {"NeedsMissing' could not be made", "no binding for '(anonymous namespace)::Missing'"}},
        {"alias of an unbound type, even on request",
         [](DiContainer& c) { c.Bind<IElementService>("alias").FromResolve<ElementService>(); },
         {"IElementService' with id \"alias\" cannot be satisfied", "ElementService', which is not bound"}},
        {"template binding without its template",
         [](DiContainer& c) { c.Bind<View>().FromTemplate(Template{}); },
         {"View' cannot be satisfied: its template is missing"}},
        {"scene object binding without its object",
         [](DiContainer& c) { c.Bind<View>().FromSceneObject<View>(nullptr); },
         {"View' cannot be satisfied: its scene object is missing"}},
        {"binding with no source",
         [](DiContainer& c) { c.Bind<Element>().AsSingle(); },
         {"Element' is bound to nothing"}},
    };
    // Each case gets its own container, so a failed start cannot influence the next one.
    for (const auto& test : cases) {
        DiContainer c;
        test.bind(c);
        const std::string message = ErrorOf([&] { c.Start(); });
        EXPECT_NE(message.find("start failed"), std::string::npos) << test.name << ": " << message;
        for (const auto& part : test.expected)
            EXPECT_NE(message.find(part), std::string::npos) << test.name << ": " << message;
        EXPECT_FALSE(c.IsStarted()) << test.name;
    }
}

TEST(DiContainer, CyclicResolveIsReportedAndTheContainerStaysUsable) {
    DiContainer c;
    c.Bind<CycleA>()
        .FromFactory([](DiContainer& c) { return std::make_shared<CycleA>(c.Resolve<CycleB>()); })
        .AsSingle();
    c.Bind<CycleB>()
        .FromFactory([](DiContainer& c) { return std::make_shared<CycleB>(c.Resolve<CycleA>()); })
        .AsSingle();
    c.Bind<Element>().FromNew();

    // Making CycleA asks for CycleB, whose factory asks for CycleA while that is still being made.
    // The message lists this path in order of request, ending with the type that closes it.
    const std::string message = ErrorOf([&] { c.Resolve<CycleA>(); });
    EXPECT_NE(message.find(
                  "cyclic dependency: '(anonymous namespace)::CycleA' -> '(anonymous namespace)::CycleB' -> "
                  "'(anonymous namespace)::CycleA'"),
              std::string::npos)
        << message;
    // An unrelated type must still resolve, so the failed attempt may not leave its path behind as
    // if it were still in progress.
    EXPECT_NE(c.Resolve<Element>(), nullptr);
    // Entering the cycle from the other side must report it again, which also shows that no
    // half-made single was kept from the first attempt.
    EXPECT_NE(ErrorOf([&] { c.Resolve<CycleB>(); }).find("cyclic dependency"), std::string::npos);
}

TEST(DiContainer, RefusesDuplicateAndLateBindings) {
    DiContainer c;
    c.Bind<Element>().FromNew();
    EXPECT_NE(ErrorOf([&] { c.Bind<Element>().FromNew(); }).find("bound twice"), std::string::npos);
    // The same type under another id is a separate binding, so this one must not throw.
    c.Bind<Element>("other").FromNew();
    c.Start();
    // Bind alone is refused here, before any source has been chosen.
    EXPECT_NE(ErrorOf([&] { c.Bind<Counter>(); }).find("after the container started"), std::string::npos);
}

TEST(DiContainer, InstanceFactoryAndLazy) {
    DiContainer c;
    auto instance = std::make_shared<Counter>();
    c.Bind<Counter>().FromInstance(instance);
    // The caller of Create supplies the int and the container supplies itself, so the factory can
    // resolve what it needs on each call.
    c.BindFactory<std::shared_ptr<Consumer>(int)>([](DiContainer& c, int made) {
        c.Resolve<Counter>()->made += made;
        return std::make_shared<Consumer>();
    });
    c.Start();

    EXPECT_EQ(c.Resolve<Counter>(), instance);
    const auto factory = c.Resolve<Factory<std::shared_ptr<Consumer>(int)>>();
    // The factory object is shared between requests, while each Create below makes a new Consumer.
    EXPECT_EQ(factory, c.Resolve<Factory<std::shared_ptr<Consumer>(int)>>());
    EXPECT_NE(factory->Create(2), factory->Create(3));
    // The two calls add 2 and 3 to the shared instance; the sum is 5 whichever argument is
    // evaluated first.
    EXPECT_EQ(instance->made, 5);

    DiContainer late;
    // The Lazy is created before its type is bound. That works because it turns to the container
    // only on first use, through the arrow below.
    Lazy<Counter> lazy(late);
    late.Bind<Counter>().FromInstance(instance);
    EXPECT_FALSE(lazy.IsResolved());
    // The same instance is bound in both containers, so the 5 counted through the first one is
    // seen here.
    EXPECT_EQ(lazy->made, 5);
    EXPECT_TRUE(lazy.IsResolved());
}

TEST(DiContainer, InstancesHandedInEndInReverseBindingOrder) {
    // Each later instance may use the earlier one until it ends, whatever the types' order.
    std::vector<int> ended;
    struct Case {
        bool zeroFirst;
        std::vector<int> expected;
    };
    for (const auto& c : std::vector<Case>{{true, {1, 0}}, {false, {0, 1}}}) {
        ended.clear();
        {
            // The inner scope destroys the container before the order is checked.
            DiContainer container;
            auto zero = std::make_shared<Ends<0>>(ended);
            auto one = std::make_shared<Ends<1>>(ended);
            if (c.zeroFirst) {
                // Moved in so that the container is the sole owner. A copy left in the local would
                // keep the object alive and hide the order in which the container releases its
                // instances.
                container.Bind<Ends<0>>().FromInstance(std::move(zero));
                container.Bind<Ends<1>>().FromInstance(std::move(one));
            } else {
                container.Bind<Ends<1>>().FromInstance(std::move(one));
                container.Bind<Ends<0>>().FromInstance(std::move(zero));
            }
            container.Start();
            // Requesting one instance must not change the order of release, which follows the
            // bindings and not the requests.
            container.Resolve<Ends<0>>();
        }
        EXPECT_EQ(ended, c.expected) << (c.zeroFirst ? "0 bound first" : "1 bound first");
    }
}

TEST(DiContainer, SceneObjectsAndTemplateInstances) {
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& canvas = scene.CreateObject("Canvas");
    View& existing = root.AddComponent<View>();
    int templatesMade = 0;
    // Builds a tree with View on its root and OtherView on a child. Resolving OtherView therefore
    // also shows that the component is looked for below the root.
    const Template viewTemplate = [&](RectTransform* parent, DiContainer&) -> SceneObject* {
        ++templatesMade;
        SceneObject& made = scene.CreateObject("Made", parent);
        made.CreateChild("Inner").AddComponent<OtherView>();
        made.AddComponent<View>();
        return &made;
    };

    DiContainer c;
    c.Bind<Component>("existing").FromSceneObject(&existing);
    // The second function supplies the parent for each new tree, here the Canvas.
    c.Bind<OtherView>().FromTemplate(viewTemplate, [&](DiContainer&) { return &canvas.Transform(); });
    c.Bind<View>("single").FromTemplate(viewTemplate).AsSingle();
    c.Bind<AbsentView>().FromTemplate(viewTemplate);
    c.Start();

    EXPECT_EQ(c.Resolve<Component>("existing").get(), &existing);
    const auto a = c.Resolve<OtherView>();
    const auto b = c.Resolve<OtherView>();
    EXPECT_NE(a, b) << "per request: a new instance each time";
    // OtherView sits on Inner, whose parent is Made, whose parent in turn is the Canvas.
    EXPECT_EQ(a->Object().Parent()->Parent(), &canvas);
    EXPECT_EQ(c.Resolve<View>("single"), c.Resolve<View>("single"));
    // Two requests for OtherView and the single View make three trees; the existing scene object
    // needs none.
    EXPECT_EQ(templatesMade, 3);

    root.Destroy();
    c.Resolve<View>("single")->Object().Destroy();
    // Destroyed objects are cleared out here, so the checks for null come after it.
    scene.FlushDestroyed();
    EXPECT_EQ(c.Resolve<Component>("existing"), nullptr) << "a destroyed scene object reads as none";
    // A single whose object was destroyed is not made a second time: the binding keeps its one
    // instance and reads as null.
    EXPECT_EQ(c.Resolve<View>("single"), nullptr);

    const std::string message = ErrorOf([&] { c.Resolve<AbsentView>(); });
    EXPECT_NE(message.find("made 'Made', which has no such component"), std::string::npos) << message;
    // The tree is built before the missing component is noticed, so it has to be destroyed again,
    // and this flush completes that.
    scene.FlushDestroyed();
    // Root and the single View's tree were destroyed above, and both OtherView trees hang under
    // the Canvas, so only the Canvas is left as a root.
    ASSERT_EQ(scene.Roots().size(), 1u) << "a tree without the requested component is not left behind";
    EXPECT_EQ(scene.Roots()[0]->name(), "Canvas");
}

TEST(DiContainer, RebindPutsAnotherInstanceInPlaceOfTheInstalledOne) {
    DiContainer c;
    c.Bind<Counter>().FromFactory([](DiContainer&) { return std::make_shared<Counter>(); }).AsSingle();
    auto fake = std::make_shared<Counter>();
    // A second Bind of the same type would be refused as bound twice; Rebind replaces the earlier
    // source, and it is called before Start.
    c.Rebind<Counter>().FromInstance(fake);
    c.Rebind<Element>().FromNew(); // nothing bound yet: a plain binding
    c.Start();
    EXPECT_EQ(c.Resolve<Counter>(), fake);
    EXPECT_NE(c.Resolve<Element>(), nullptr);
}
